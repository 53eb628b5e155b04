#pragma once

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

    bool Enabled() const { return timer_.isActive(); }
    void SetEnabled(bool enabled);
    int Interval() const { return timer_.interval(); }

    // Runs the tick handler as the timer would; tests drive timers with it.
    void Tick() { onTimer_(); }

private:
    QTimer timer_;
    std::function<void()> onTimer_;
};
