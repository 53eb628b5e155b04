#include "platform/PointerTimer.h"

#include "platform/GlobalCursor.h"

#include <algorithm>
#include <cstdio>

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
    if (frame > lastTickFrame_) {
        fire();
        return;
    }
    // The timer counts whole milliseconds: it is set to the one the next frame begins in,
    // so the tick is never later than a frame after the motion.
    timer_.start(static_cast<int>(((frame + 1) * frameNs_ - now) / kNsPerMs));
}

void PointerTimer::pointerWatchLost()
{
    onMotion_ = false;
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
    emit timeout();
}
