// The keys, and the popup menu's commands that change the ruler.
#include "ruler/RulerWindow.h"

#include "core/KeyCommand.h"
#include "core/ScaleUnit.h"
#include "core/ScreenLayout.h"
#include "ruler/ReadoutText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

void RulerWindow::keyPressEvent(QKeyEvent *event)
{
    pressedKeys_.insert(event->key());
    KeyDown(event->key(), event->modifiers());
}

// A release whose press went to a menu or a dialog (Esc closing it, say) is not ours.
void RulerWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat() && pressedKeys_.remove(event->key()))
        KeyUp(event->key());
}

// Arrows move and stretch the ruler (each auto-repeat once more); a drag in progress
// keeps the ruler to itself.
void RulerWindow::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const KeyCommand command = KeyCommandFor(key, modifiers);
    if (command.kind == KeyCommand::kCopy)
        CopyReading();
    if (command.kind == KeyCommand::kMeasure)
        emit MeasureModeAsked();
    if (dragTimer_->isActive() || !IsKnownOrientation(model_.orientation))
        return;
    if (command.kind == KeyCommand::kMove)
        SetBounds(Place().x() + command.step.x(), Place().y() + command.step.y(), width(), height());
    else if (command.kind == KeyCommand::kStretch)
        StretchByKey(command.step.x() + command.step.y());
    else
        return;
    // Clamped and recorded as a release does, so a shortened ruler stays in sight too.
    ClampToScreen();
    model_.place = Place();
    UpdateReadout();
    ScheduleReadout();
}

// The far end moves; the sizes that a later key release or command reads follow it.
void RulerWindow::StretchByKey(int change)
{
    const QSize stretched = StretchedSize(size(), model_.orientation, change);
    if (stretched == size())
        return;
    SetBounds(Place().x(), Place().y(), stretched.width(), stretched.height());
    model_.size = size();
}

// The position text as the readout draws it, from the pointer it last drew.
void RulerWindow::CopyReading()
{
    const std::optional<int> distance = PointerDistance();
    // A position the ruler cannot see is no measure to keep.
    if (!HasScale(model_.orientation, model_.unit) || !distance)
        return;
    QGuiApplication::clipboard()->setText(PositionText(distance, model_.unit, model_.orientation));
}

void RulerWindow::KeyUp(int key)
{
    if (key == Qt::Key_Escape)
        close();
    dragMode_ = DragMode::Frozen;
    if (key == Qt::Key_Home)
        GoHome();
}

// Home puts the ruler near the middle of the primary screen at its saved size, unclamped,
// shown usable.
void RulerWindow::GoHome()
{
    model_.place = HomePlace(PrimaryScreenRect());
    const QSize shown = UsableSize(model_.size, model_.orientation);
    SetBounds(model_.place.x(), model_.place.y(), shown.width(), shown.height());
    UpdateReadout();
}

// Lays the ruler the other way at its recorded corner, the window's present width and
// height traded, so two turns give back the same ruler. The orientation changes only
// where the unit has a scale to draw.
void RulerWindow::TurnTo(Orientation orientation, bool moved)
{
    ShowOrientationLogoAndCursor(orientation == Orientation::Horizontal);
    if (moved) {
        const QSize turned = size().transposed();
        SetBounds(model_.place.x(), model_.place.y(), turned.width(), turned.height());
        model_.size = turned;
        if (ScaleUnitOf(model_.unit))
            model_.orientation = orientation;
        RedrawFace();
        UpdateReadout();
        dragMode_ = DragMode::Move;
    }
    ClampToScreen();
    ScheduleReadout();
    ShowCursorAtPointer();
}

// The unit changes only when its item did not carry the mark already, which a settings
// file naming no scale can leave on another unit than the ruler's.
void RulerWindow::ChooseUnit(Unit unit, bool moved)
{
    if (moved) {
        model_.unit = unit;
        RedrawFace();
        UpdateReadout();
    }
    ScheduleReadout();
}

// Changing the style of a shown window rebuilds it, and it is shown anew.
void RulerWindow::SetAlwaysOnTop(bool onTop)
{
    model_.onTop = onTop ? 1 : 0;
    if (onTop == windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return;
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible) {
        show();
        activateWindow();
    }
}

void RulerWindow::MeasureModeClosed()
{
    repaintElsewhere_ = {};
    update();
    activateWindow();
    ShowCursorAtPointer();
}
