// The keys, and the popup menu's commands that change the ruler.
#include "ruler/RulerWindow.h"

#include "core/KeyCommand.h"
#include "core/ScaleUnit.h"
#include "core/ScreenLayout.h"
#include "platform/GlobalCursor.h"
#include "ruler/ReadoutText.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

namespace {

// How far inside the ruler's top-left corner the Menu key opens the menu, away from the pointer.
constexpr int kMenuInset = 4;

} // namespace

void RulerWindow::keyPressEvent(QKeyEvent *event)
{
    if (keysTo_) {
        QCoreApplication::sendEvent(keysTo_, event);
        return;
    }
    pressedKeys_.insert(event->key());
    const KeyCommand::Kind kind = keyCommandFor(event->key(), event->modifiers()).kind;
    if (kind == KeyCommand::kMenu || kind == KeyCommand::kTurn || kind == KeyCommand::kNextUnit) {
        if (!event->isAutoRepeat())
            menuKeyDown(event->key(), kind);
        return;
    }
    keyDown(event->key(), event->modifiers());
}

// A release whose press went to a menu or a dialog (Esc closing it, say) is not ours.
void RulerWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (!event->isAutoRepeat() && pressedKeys_.remove(event->key()))
        keyUp(event->key());
}

// Arrows move and stretch the ruler (each auto-repeat once more); a drag in progress
// keeps the ruler to itself.
void RulerWindow::keyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const KeyCommand command = keyCommandFor(key, modifiers);
    if (command.kind == KeyCommand::kCopy)
        copyReading();
    if (command.kind == KeyCommand::kMeasure)
        emit measureModeAsked();
    if (dragTimer_->isActive() || !isKnownOrientation(model_.orientation))
        return;
    if (command.kind == KeyCommand::kMove)
        setBounds(place().x() + command.step.x(), place().y() + command.step.y(), width(), height());
    else if (command.kind == KeyCommand::kStretch)
        stretchByKey(command.step.x() + command.step.y());
    else
        return;
    // Clamped and recorded as a release does, so a shortened ruler stays in sight too.
    clampToScreen();
    model_.place = place();
    updateReadout();
    scheduleReadout();
}

// The far end moves; the sizes that a later key release or command reads follow it.
void RulerWindow::stretchByKey(int change)
{
    const QSize stretched = stretchedSize(size(), model_.orientation, change);
    if (stretched == size())
        return;
    setBounds(place().x(), place().y(), stretched.width(), stretched.height());
    model_.size = size();
}

// The menu's commands that change the ruler, or ask for measure mode.
void RulerWindow::followMenu()
{
    connect(menu_, &RulerMenu::orientationChosen, this, &RulerWindow::turnTo);
    connect(menu_, &RulerMenu::unitChosen, this, &RulerWindow::chooseUnit);
    connect(menu_, &RulerMenu::alwaysOnTopChosen, this, &RulerWindow::setAlwaysOnTop);
    connect(menu_, &RulerMenu::measureChosen, this, &RulerWindow::measureModeAsked);
    connect(menu_, &RulerMenu::copyReadingChosen, this, &RulerWindow::copyReading);
}

// R and U run the menu's own items, so the marks and the commands stay the menu's.
void RulerWindow::menuKeyDown(int key, KeyCommand::Kind kind)
{
    if (dragTimer_->isActive())
        return;
    if (kind == KeyCommand::kMenu) {
        openMenuByKey(key);
        return;
    }
    // The ruler settles as a click that opens the menu leaves it.
    settlePlace();
    if (kind == KeyCommand::kTurn)
        menu_->otherOrientationItem()->trigger();
    else
        menu_->nextUnitItem()->trigger();
}

// At the pointer when it rests on the ruler, else just inside the ruler's top-left corner.
void RulerWindow::openMenuByKey(int key)
{
    const QPoint pointer = toQtPixels(cursorPosition());
    popUpMenu(rect().contains(mapFromGlobal(pointer)) ? pointer
                                                      : mapToGlobal(QPoint(kMenuInset, kMenuInset)));
    // The key's release went to the menu.
    pressedKeys_.remove(key);
}

// The position text as the readout draws it, from the pointer it last drew.
void RulerWindow::copyReading()
{
    const std::optional<int> distance = pointerDistance();
    // A position the ruler cannot see is no measure to keep.
    if (!hasScale(model_.orientation, model_.unit) || !distance)
        return;
    QGuiApplication::clipboard()->setText(
        positionText(distance, model_.unit, model_.orientation, model_.loaded.decimals));
}

void RulerWindow::keyUp(int key)
{
    if (key == Qt::Key_Escape)
        close();
    dragMode_ = DragMode::Frozen;
    if (key == Qt::Key_Home)
        goHome();
}

// Home puts the ruler near the middle of the primary screen at its saved size, unclamped,
// shown usable.
void RulerWindow::goHome()
{
    model_.place = homePlace(primaryScreenRect());
    const QSize shown = usableSize(model_.size, model_.orientation);
    setBounds(model_.place.x(), model_.place.y(), shown.width(), shown.height());
    updateReadout();
}

// Lays the ruler the other way at its recorded corner, the window's present width and
// height traded, so two turns give back the same ruler. The orientation changes only
// where the unit has a scale to draw.
void RulerWindow::turnTo(Orientation orientation, bool moved)
{
    showOrientationLogoAndCursor(orientation == Orientation::Horizontal);
    if (moved) {
        const QSize turned = size().transposed();
        setBounds(model_.place.x(), model_.place.y(), turned.width(), turned.height());
        model_.size = turned;
        if (scaleUnitOf(model_.unit))
            model_.orientation = orientation;
        redrawFace();
        updateReadout();
        dragMode_ = DragMode::Move;
    }
    clampToScreen();
    scheduleReadout();
    showCursorAtPointer();
}

// The unit changes only when its item did not carry the mark already, which a settings
// file naming no scale can leave on another unit than the ruler's.
void RulerWindow::chooseUnit(Unit unit, bool moved)
{
    if (moved) {
        model_.unit = unit;
        redrawFace();
        updateReadout();
    }
    scheduleReadout();
}

// Changing the style of a shown window rebuilds it, and it is shown anew.
void RulerWindow::setAlwaysOnTop(bool onTop)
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

void RulerWindow::measureModeClosed()
{
    repaintElsewhere_ = {};
    keysTo_ = nullptr;
    update();
    activateWindow();
    showCursorAtPointer();
}
