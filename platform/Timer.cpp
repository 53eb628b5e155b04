#include "platform/Timer.h"

#include "platform/Application.h"

#include <algorithm>

TTimer::TTimer(QObject *owner, int intervalMs, bool enabled, std::function<void()> onTimer)
    : QObject(owner), onTimer_(std::move(onTimer))
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(std::max(intervalMs, kTimerFloorMs));
    connect(&timer_, &QTimer::timeout, this, [this] { CallGuarded(onTimer_); });
    SetEnabled(enabled);
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled && !timer_.isActive())
        timer_.start();
    else if (!enabled)
        timer_.stop();
}
