#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// A timer for reading the pointer: it ticks every `intervalMs` on its clock, or, where the
// platform reports pointer motion, after motion instead, at most once in each frame of
// the screen, and once an interval after it is started. Motion within a frame that has
// ticked already ticks when the next frame begins; until then motion is not heard at all,
// so it wakes the program once a frame however fast the mouse reports. Should the platform stop reporting
// motion, it goes back to its clock and says so in one line on standard error.
class PointerTimer : public QObject
{
    Q_OBJECT
public:
    PointerTimer(QObject *owner, int intervalMs);

    bool isActive() const { return active_; }
    // Starting a timer that runs already changes nothing (it is not restarted).
    void start();
    void stop();
    // The frames that motion ticks keep to: a screen refreshing this many times a second.
    void setFrameRate(qreal hertz);

signals:
    void timeout();

private:
    // From the next turn of the event loop, once the window is on its way to the screen.
    void watchMotion();
    void tick();
    void fire();
    void pointerMoved();
    // Motion waits unheard until the frame after the last tick begins.
    void holdUntilNextFrame();
    void releaseMotion();
    void pointerWatchLost();

    int intervalMs_;
    bool active_ = false;
    bool onMotion_ = false;
    bool held_ = false;
    // The clock; on motion, the wait until the next tick is allowed.
    QTimer timer_;
    // Ticks on motion keep to the frames of a clock of this period, one in each at most.
    qint64 frameNs_;
    QElapsedTimer clock_;
    qint64 lastTickFrame_ = -1;
};
