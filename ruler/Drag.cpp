// Moving and stretching the ruler with the mouse, and the cursor shapes that tell which.
#include "ruler/RulerWindow.h"

#include "core/HomePage.h"
#include "core/ScaleUnit.h"
#include "core/ScreenLayout.h"
#include "platform/Cursors.h"
#include "platform/GlobalCursor.h"
#include "platform/MotionEvents.h"
#include "platform/PointerTimer.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWindow>

// A press on a logo is taken at the same point of the window, so grabbing the logo moves
// no pixel.
void RulerWindow::mousePressEvent(QMouseEvent *event)
{
    beginDrag(event->position().toPoint());
}

void RulerWindow::mouseReleaseEvent(QMouseEvent *event)
{
    endDrag(event->button());
}

// A double click on either logo opens the home page; elsewhere it is a second press.
void RulerWindow::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QWidget *under = childAt(event->position().toPoint());
    if (under == horizontalLogo_ || under == verticalLogo_)
        openWebAddress(kHomePage);
    else
        beginDrag(event->position().toPoint());
}

void RulerWindow::beginDrag(QPoint at)
{
    dragMode_ = dragModeAt(at.x(), at.y(), width(), height());
    dragOffset_ = at;
    pointerTimer_->stop();
    if (!dragTimer_->isActive())
        dragTimer_->start();
    model_.place = place();
}

void RulerWindow::dragToPointer()
{
    const QPoint cursor = toQtPixels(cursorPosition());
    const bool oriented = isKnownOrientation(model_.orientation);
    if (oriented && dragMode_ == DragMode::Move) {
        setBounds(cursor.x() - dragOffset_.x(), cursor.y() - dragOffset_.y(), width(), height());
        model_.size = size();
    } else if (oriented) {
        stretch(cursor);
        // The face is drawn again at each tick of a stretch, without the readout.
        hideReadout();
    }
    // Whatever ends the program before the release saves where the window stands.
    model_.place = place();
}

// A horizontal ruler stretches along x from its left and right ends, a vertical one
// along y from its top and bottom ends. The start end closes half the distance to the
// cursor at each tick, and its saved length runs ahead of the window by that half; the
// far end jumps to the cursor. A length outside the limits is not applied.
void RulerWindow::stretch(QPoint cursor)
{
    const bool vertical = model_.orientation == Orientation::Vertical;
    const int start = vertical ? place().y() : place().x();
    const int length = vertical ? height() : width();
    const int along = vertical ? cursor.y() : cursor.x();
    int newStart = start;
    int newLength = 0;
    int runAhead = 0;
    if (dragMode_ == (vertical ? DragMode::TopEnd : DragMode::LeftEnd)) {
        const int d = start - along;
        if (!stretchReaches(length + d, model_.orientation))
            return;
        runAhead = d / 2;
        newStart = start - runAhead;
        newLength = length + runAhead;
    } else if (dragMode_ == (vertical ? DragMode::BottomEnd : DragMode::RightEnd)) {
        newLength = along - start;
        if (!stretchReaches(newLength, model_.orientation))
            return;
    } else {
        return;
    }
    if (vertical)
        setBounds(place().x(), newStart, width(), newLength);
    else
        setBounds(newStart, place().y(), newLength, height());
    model_.size = size() + (vertical ? QSize(0, runAhead) : QSize(runAhead, 0));
}

void RulerWindow::endDrag(Qt::MouseButton button)
{
    dragTimer_->stop();
    pointerTimer_->start();
    scheduleReadout();
    dragMode_ = DragMode::Move;
    if (button == Qt::RightButton)
        popUpMenu(toQtPixels(cursorPosition()));
    else
        settlePlace();
}

// A chosen item's command runs once the menu has closed, from the place the ruler settled on.
void RulerWindow::popUpMenu(QPoint at)
{
    menu_->exec(at);
    settlePlace();
}

// The ruler's place is where it stands, as a release left it, so Esc and the orientation
// commands keep a dragged ruler where it was put.
void RulerWindow::settlePlace()
{
    clampToScreen();
    model_.place = place();
}

void RulerWindow::clampToScreen()
{
    const QRect clamped = clampedToScreens(geometry(), screenRects());
    setBounds(clamped.left(), clamped.top(), width(), height());
}

// Over a logo, the pointing hand; at the ends, the stretch arrows along the ruler; else
// the line cursor.
void RulerWindow::showCursorAt(QPoint at)
{
    const QWidget *under = childAt(at);
    const bool overLogo = under == horizontalLogo_ || under == verticalLogo_;
    hearMotionOverLogos(overLogo);
    if (overLogo)
        showProgramCursor(QCursor(Qt::PointingHandCursor));
    else if (model_.orientation == Orientation::Horizontal)
        showProgramCursor(at.x() < kEndZone || at.x() > width() - kEndZone ? QCursor(Qt::SizeHorCursor)
                                                                           : lineCursor_);
    else if (model_.orientation == Orientation::Vertical)
        showProgramCursor(at.y() < kEndZone || at.y() > height() - kEndZone ? QCursor(Qt::SizeVerCursor)
                                                                            : lineCursor_);
}

// The cursor's shape for the pointer at this place on the screen, in device pixels, when
// it is over the ruler. Measure mode's window, a popup menu or a modal dialog has the
// mouse meanwhile, and its own cursor.
void RulerWindow::showCursorOver(QPoint pointer)
{
    if (keysTo_ || QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return;
    const QPoint inside = mapFromGlobal(toQtPixels(pointer));
    if (isVisible() && rect().contains(inside))
        showCursorAt(inside);
}

// Qt hears the pointer's motion over the logos alone, where their hint needs it: elsewhere
// the readout's tick follows the pointer, once a frame however fast the mouse reports.
void RulerWindow::hearMotionOverLogos(bool overLogo)
{
    // Qt makes the native window anew without telling the widget: only its QWindow knows it.
    const WId window = windowHandle()->winId();
    if (overLogo == motionHeard_ && window == motionWindow_)
        return;
    hearMotionEvents(this, overLogo);
    motionHeard_ = overLogo;
    motionWindow_ = window;
}

// The cursor's shape where the pointer stands, for a ruler that changed under a resting pointer.
void RulerWindow::showCursorAtPointer()
{
    showCursorOver(cursorPosition());
}
