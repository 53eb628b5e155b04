#include "platform/Timer.h"

#include "platform/Application.h"
#include "platform/GlobalCursor.h"

#include <algorithm>

TTimer::TTimer(QObject *owner, int intervalMs, bool enabled, std::function<void()> onTimer)
    : QObject(owner), intervalMs_(std::max(intervalMs, kTimerFloorMs)), onTimer_(std::move(onTimer))
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs_);
    warpCheck_.setTimerType(Qt::PreciseTimer);
    warpCheck_.setSingleShot(true);
    warpCheck_.setInterval(kWarpCheckMs);
    connect(&timer_, &QTimer::timeout, this, &TTimer::Fire);
    connect(&warpCheck_, &QTimer::timeout, this, &TTimer::Fire);
    SetEnabled(enabled);
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (!enabled) {
        timer_.stop();
        warpCheck_.stop();
    } else if (onMotion_) {
        warpCheck_.start();
    } else {
        timer_.start();
    }
}

void TTimer::TickOnPointerMotion()
{
    if (onMotion_ || !WatchPointerMotion(this, [this] { PointerMoved(); }))
        return;
    onMotion_ = true;
    timer_.setSingleShot(true);
    if (enabled_) {
        timer_.stop();
        warpCheck_.start();
    }
}

void TTimer::PointerMoved()
{
    if (!enabled_ || timer_.isActive())
        return;
    const qint64 wait = sinceTick_.isValid() ? intervalMs_ - sinceTick_.elapsed() : 0;
    timer_.start(static_cast<int>(std::max<qint64>(wait, 0)));
}

void TTimer::Fire()
{
    sinceTick_.start();
    CallGuarded(onTimer_);
    // Counted from the end of the tick, so the check never comes early.
    if (onMotion_ && enabled_)
        warpCheck_.start();
}
