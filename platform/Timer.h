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

    // Where the platform reports pointer motion, the timer stops ticking on its clock
    // and ticks after motion instead (at most once per interval), and every
    // kWarpCheckMs after its last tick; elsewhere it keeps its clock.
    void TickOnPointerMotion();

private:
    void Fire();
    void PointerMoved();

    int intervalMs_;
    bool enabled_ = false;
    bool onMotion_ = false;
    // The clock; after pointer motion, the wait until the next tick is allowed.
    QTimer timer_;
    QTimer warpCheck_;
    QElapsedTimer sinceTick_;
    std::function<void()> onTimer_;
};
