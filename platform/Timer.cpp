#include "platform/Timer.h"

#include "platform/Application.h"
#include "platform/GlobalCursor.h"

#include <algorithm>
#include <cstdio>

TTimer::TTimer(QObject *owner, int intervalMs, bool enabled, std::function<void()> onTimer)
    : QObject(owner), intervalMs_(std::max(intervalMs, kTimerFloorMs)), onTimer_(std::move(onTimer))
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs_);
    clock_.start();
    connect(&timer_, &QTimer::timeout, this, &TTimer::Fire);
    SetEnabled(enabled);
}

void TTimer::SetEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    // On motion the clock runs once, so the first tick comes when a clock's would.
    if (enabled)
        timer_.start(intervalMs_);
    else
        timer_.stop();
}

void TTimer::TickOnPointerMotion()
{
    // The watch opens connections of its own: once the event loop runs, the window is
    // already on its way to the screen.
    QTimer::singleShot(0, this, [this] {
        if (onMotion_ || !WatchPointerMotion(
                             this, [this] { PointerMoved(); }, [this] { PointerWatchLost(); }))
            return;
        onMotion_ = true;
        timer_.setSingleShot(true);
    });
}

void TTimer::PointerMoved()
{
    if (!enabled_ || timer_.isActive())
        return;
    // Motion in a slot that has not ticked yet shows at once; motion that comes a little
    // under an interval after a late tick is not held back to keep a gap after it.
    const qint64 nextSlotStart = (lastTickSlot_ + 1) * intervalMs_;
    const qint64 now = clock_.elapsed();
    if (now >= nextSlotStart)
        Fire();
    else
        timer_.start(static_cast<int>(nextSlotStart - now));
}

void TTimer::PointerWatchLost()
{
    onMotion_ = false;
    timer_.setSingleShot(false);
    if (enabled_)
        timer_.start(intervalMs_);
    std::fprintf(stderr, "Lintro ruler: pointer watch lost; reading the pointer every %d ms.\n", intervalMs_);
}

void TTimer::Fire()
{
    lastTickSlot_ = clock_.elapsed() / intervalMs_;
    CallGuarded(onTimer_);
}
