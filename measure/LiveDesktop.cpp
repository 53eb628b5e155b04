#include "measure/LiveDesktop.h"

#include "measure/Magnifier.h"
#include "measure/ScreenPixels.h"

#include <QTimer>

#include <utility>

namespace {

// The marks stand aside, or move, for this long before the screen is read again, so that
// the compositor has shown the screen without them.
constexpr int kCompositorCatchUpMs = 150;

} // namespace

LiveDesktop::LiveDesktop(const QRect &desktop, QWidget *live)
    : desktop_(desktop), live_(live), liveOpacity_(live->windowOpacity())
{
}

QImage LiveDesktop::pixels(const QRect &area) const
{
    return livePixels(area.translated(desktop_.topLeft()));
}

// The marks keep clear of the pixels the lens reads now, and of those it read up to ten
// pixels ago, which the compositor may not have redrawn yet.
QRect LiveDesktop::clearing(const QRect &read) const
{
    constexpr int kStep = kLensPixels / 2;
    return read.adjusted(-kStep, -kStep, kStep, kStep);
}

// The ruler lies on the screen that is read: it keeps clear of what the lens reads, as the
// marks do, so that the lens shows what lies beneath it.
void LiveDesktop::keepClear(const QRect &clearing)
{
    if (!live_)
        return;
    const QRect clear = clearing.translated(desktop_.topLeft() - live_->mapToGlobal(QPoint()));
    const QRegion shown = clear.intersects(live_->rect()) ? QRegion(live_->rect()) - clear : QRegion();
    if (shown == live_->mask())
        return;
    if (shown.isEmpty())
        live_->clearMask();
    else
        live_->setMask(shown);
}

void LiveDesktop::rereadWhenCaughtUp(std::function<void()> reread)
{
    QTimer::singleShot(kCompositorCatchUpMs, this, std::move(reread));
}

void LiveDesktop::readWithoutMarks(std::function<void()> read)
{
    stepAside(true);
    QTimer::singleShot(kCompositorCatchUpMs, this, [this, read = std::move(read)] {
        read();
        stepAside(false);
    });
}

void LiveDesktop::stepAside(bool aside)
{
    aside_ = aside;
    emit changed(QRect(QPoint(), desktop_.size()));
    if (live_)
        live_->setWindowOpacity(aside ? 0 : liveOpacity_);
}

void LiveDesktop::closing()
{
    if (!live_)
        return;
    live_->clearMask();
    live_->setWindowOpacity(liveOpacity_);
}
