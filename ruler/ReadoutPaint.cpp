// The readout: following the pointer, and repainting only where it changed.
#include "ruler/RulerWindow.h"

#include "core/ScreenLayout.h"
#include "platform/GlobalCursor.h"
#include "platform/WindowPut.h"
#include "ruler/Face.h"
#include "ruler/Marker.h"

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
    // The marker over the texts, in the colour of the ticks.
    if (marker_ && event->region().intersects(markerRegion(marker_)))
        paintMarker(painter, *marker_, size(), desktopScale(), model_.orientation,
                    faceColoursOf(model_).tick);
}

void RulerWindow::followPointer()
{
    cursorPos_ = polledCursorPosition();
    if (cursorPos_ != lastCursorPos_) {
        updateReadout();
        if (cursorPos_)
            showCursorOver(*cursorPos_);
    }
    lastCursorPos_ = cursorPos_;
}

void RulerWindow::redrawReadout()
{
    updateReadout();
    readoutTimer_->stop();
}

// Repaints each text and the marker where they changed, where they stood and stand, and
// nothing when none did.
void RulerWindow::updateReadout()
{
    if (!hasScale(model_.orientation, model_.unit)) {
        hideReadout();
        return;
    }
    const bool horizontal = model_.orientation == Orientation::Horizontal;
    // The readout measures in device pixels, however the desktop is scaled.
    const int length = qRound((horizontal ? width() : height()) * desktopScale());
    const std::optional<int> distance = pointerDistance();
    const Readout readout = layOutReadout(size(), desktopScale(), model_.orientation, model_.unit,
                                          model_.loaded.decimals, distance, length, visibleLogos());
    const std::optional<int> marker = model_.loaded.marker ? markerAt(distance, length) : std::nullopt;
    QRegion changed =
        readout_ ? repainted(readout_->position, readout.position) + repainted(readout_->total, readout.total)
                 : QRegion(reachOf(readout.position)) + reachOf(readout.total);
    if (marker != marker_)
        changed += markerRegion(marker_) + markerRegion(marker);
    readout_ = readout;
    marker_ = marker;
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
    repaintReadout(QRegion(reachOf(readout_->position)) + reachOf(readout_->total) + markerRegion(marker_));
    readout_.reset();
    marker_.reset();
}

QRegion RulerWindow::markerRegion(std::optional<int> at) const
{
    return at ? QRegion(markerReach(*at, size(), desktopScale(), model_.orientation)) : QRegion();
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
    else if (!putPastBackingStore(this, changed))
        update(changed);
}
