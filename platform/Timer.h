#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <functional>

// The shortest interval a timer ticks at; shorter requests are raised to it, as the
// system timer of a desktop delivers no finer ticks either.
constexpr int kTimerFloorMs = 10;

// A timer with an interval, an on/off switch and a tick handler. Switching on a timer
// that is already on changes nothing (it is not restarted).
class TTimer : public QObject
{
    Q_OBJECT
public:
    TTimer(QObject *owner, int intervalMs, bool enabled, std::function<void()> onTimer);

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return intervalMs_; }

    // From the next turn of the event loop, where the platform reports pointer motion,
    // the timer stops ticking on its clock and ticks after motion instead, at most once
    // in each interval, and once an interval after it is switched on; elsewhere it keeps
    // its clock. Should the platform stop reporting motion, the timer goes back to its
    // clock and says so in one line on standard error.
    void TickOnPointerMotion();

private:
    void Fire();
    void PointerMoved();
    void PointerWatchLost();

    int intervalMs_;
    bool enabled_ = false;
    bool onMotion_ = false;
    // The clock; on motion, the wait until the next tick is allowed.
    QTimer timer_;
    // Ticks on motion keep to the slots of a clock of this interval, one in each at most.
    QElapsedTimer clock_;
    qint64 lastTickSlot_ = -1;
    std::function<void()> onTimer_;
};
