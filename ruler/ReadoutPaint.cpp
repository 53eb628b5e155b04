// The readout: following the pointer, and repainting only where it changed.
#include "ruler/RulerWindow.h"

#include "core/ScreenLayout.h"
#include "platform/GlobalCursor.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

// Where a text of the readout repaints: where it was and is, or nowhere when it stayed.
QRegion repainted(const PlacedText &before, const PlacedText &now)
{
    return before == now ? QRegion() : QRegion(reachOf(before)) + reachOf(now);
}

} // namespace

void RulerWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Qt clips the painting to the region that needs it.
    painter.drawImage(0, 0, face());
    if (!readout_)
        return;
    // Both readout texts in the live font colour.
    const QColor ink = model_.live.fontColour;
    // A pointer move repaints around the position text; the turned total is slow to draw.
    for (const PlacedText *text : {&readout_->position, &readout_->total})
        if (event->region().intersects(reachOf(*text)))
            paintText(painter, *text, ink);
}

void RulerWindow::followPointer()
{
    cursorPos_ = polledCursorPosition();
    if (cursorPos_ != lastCursorPos_)
        updateReadout();
    lastCursorPos_ = cursorPos_;
}

void RulerWindow::redrawReadout()
{
    updateReadout();
    readoutTimer_->stop();
}

// Repaints each text that changed where it stood and stands, and nothing when neither did.
void RulerWindow::updateReadout()
{
    if (!hasScale(model_.orientation, model_.unit)) {
        hideReadout();
        return;
    }
    const bool horizontal = model_.orientation == Orientation::Horizontal;
    // The readout measures in device pixels, however the desktop is scaled.
    const int length = qRound((horizontal ? width() : height()) * desktopScale());
    const Readout readout = layOutReadout(size(), desktopScale(), model_.orientation, model_.unit,
                                          model_.loaded.decimals, pointerDistance(), length, visibleLogos());
    const QRegion changed =
        readout_ ? repainted(readout_->position, readout.position) + repainted(readout_->total, readout.total)
                 : QRegion(reachOf(readout.position)) + reachOf(readout.total);
    readout_ = readout;
    if (!changed.isEmpty())
        repaintReadout(changed);
}

void RulerWindow::scheduleReadout()
{
    if (!readoutTimer_->isActive())
        readoutTimer_->start();
}

std::optional<int> RulerWindow::pointerDistance() const
{
    if (!cursorPos_)
        return std::nullopt;
    const QPoint edge = toDevicePixels(shownAt_);
    return model_.orientation == Orientation::Horizontal ? distanceFromEdge(cursorPos_->x(), edge.x())
                                                         : distanceFromEdge(cursorPos_->y(), edge.y());
}

void RulerWindow::hideReadout()
{
    if (!readout_)
        return;
    repaintReadout(QRegion(reachOf(readout_->position)) + reachOf(readout_->total));
    readout_.reset();
}

// The window repaints whole when given back: it painted nothing of itself meanwhile.
void RulerWindow::repaintInto(std::function<void(const QRegion &)> repaint)
{
    const bool givenBack = repaintElsewhere_ && !repaint;
    repaintElsewhere_ = std::move(repaint);
    if (givenBack)
        update();
}

// Beneath a still picture the window is hidden: the readout is painted into the picture
// alone, and the window once measure mode closes.
void RulerWindow::repaintReadout(const QRegion &changed)
{
    if (repaintElsewhere_)
        repaintElsewhere_(changed);
    else
        update(changed);
}
