#include "platform/PointerTimer.h"

#include "platform/GlobalCursor.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr qint64 kNsPerMs = 1000000;
// Most screens refresh 60 times a second; one that does not say is taken for one of those.
constexpr qreal kCommonFrameRate = 60;

} // namespace

PointerTimer::PointerTimer(QObject *owner, int intervalMs)
    : QObject(owner), intervalMs_(intervalMs), frameNs_(qRound64(1e9 / kCommonFrameRate))
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(intervalMs_);
    clock_.start();
    connect(&timer_, &QTimer::timeout, this, &PointerTimer::tick);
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
    releaseMotion();
}

void PointerTimer::setFrameRate(qreal hertz)
{
    frameNs_ = qRound64(1e9 / (hertz > 0 ? hertz : kCommonFrameRate));
    // Frames of the old length are counted anew in the new one.
    lastTickFrame_ = -1;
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
    // Motion in a frame that has not ticked yet shows at once; motion that comes a little
    // under a frame after a late tick is not held back to keep a gap after it.
    const qint64 now = clock_.nsecsElapsed();
    const qint64 frame = now / frameNs_;
    if (frame > lastTickFrame_)
        fire();
    else
        holdUntilNextFrame();
}

// The timer counts whole milliseconds: it is set to the one the next frame begins in, so
// motion is shown no later than a frame after it came.
void PointerTimer::holdUntilNextFrame()
{
    holdPointerMotion();
    held_ = true;
    timer_.start(static_cast<int>(((lastTickFrame_ + 1) * frameNs_ - clock_.nsecsElapsed()) / kNsPerMs));
}

void PointerTimer::releaseMotion()
{
    if (std::exchange(held_, false))
        releasePointerMotion();
}

// At the end of a held frame the newest of the moves it held is shown, if any came.
void PointerTimer::tick()
{
    if (!std::exchange(held_, false) || releasePointerMotion())
        fire();
}

void PointerTimer::pointerWatchLost()
{
    onMotion_ = false;
    held_ = false;
    timer_.setSingleShot(false);
    if (active_)
        timer_.start(intervalMs_);
    std::fprintf(stderr, "Lintro ruler: pointer watch lost; reading the pointer every %d ms.\n", intervalMs_);
}

// A tick that motion waited for takes the frame it was set for, even where the timer's
// whole milliseconds brought it a little before.
void PointerTimer::fire()
{
    lastTickFrame_ = std::max(lastTickFrame_ + 1, clock_.nsecsElapsed() / frameNs_);
    if (onMotion_ && active_)
        holdUntilNextFrame();
    emit timeout();
}
