#include "platform/PointerTimer.h"

#include "platform/GlobalCursor.h"

#include <cstdio>

PointerTimer::PointerTimer(QObject *owner, int intervalMs) : QObject(owner), intervalMs_(intervalMs)
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs_);
    clock_.start();
    connect(&timer_, &QTimer::timeout, this, &PointerTimer::fire);
    QTimer::singleShot(0, this, &PointerTimer::watchMotion);
}

void PointerTimer::start()
{
    if (active_)
        return;
    active_ = true;
    // On motion the clock runs once, so the first tick comes when a clock's would.
    timer_.start(intervalMs_);
}

void PointerTimer::stop()
{
    active_ = false;
    timer_.stop();
}

void PointerTimer::watchMotion()
{
    if (!watchPointerMotion(
            this, [this] { pointerMoved(); }, [this] { pointerWatchLost(); }))
        return;
    onMotion_ = true;
    timer_.setSingleShot(true);
}

void PointerTimer::pointerMoved()
{
    if (!active_ || timer_.isActive())
        return;
    // Motion in a slot that has not ticked yet shows at once; motion that comes a little
    // under an interval after a late tick is not held back to keep a gap after it.
    const qint64 nextSlotStart = (lastTickSlot_ + 1) * intervalMs_;
    const qint64 now = clock_.elapsed();
    if (now >= nextSlotStart)
        fire();
    else
        timer_.start(static_cast<int>(nextSlotStart - now));
}

void PointerTimer::pointerWatchLost()
{
    onMotion_ = false;
    timer_.setSingleShot(false);
    if (active_)
        timer_.start(intervalMs_);
    std::fprintf(stderr, "Lintro ruler: pointer watch lost; reading the pointer every %d ms.\n", intervalMs_);
}

void PointerTimer::fire()
{
    lastTickSlot_ = clock_.elapsed() / intervalMs_;
    emit timeout();
}
