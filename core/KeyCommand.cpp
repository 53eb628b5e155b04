/*
 * Turns a key and its held modifiers into a command, keeping no state. Keys that demand exact
 * modifiers are settled first; what remains counts only as an arrow, whose unit direction is
 * scaled to a step. Other input gives an empty command.
 */
#include "core/KeyCommand.h"

namespace {

QPoint arrowDirection(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return {-1, 0};
    case Qt::Key_Up:
        return {0, -1};
    case Qt::Key_Right:
        return {1, 0};
    case Qt::Key_Down:
        return {0, 1};
    default:
        return {};
    }
}

// The keys that act alone, without Shift or Ctrl.
KeyCommand::Kind bareKeyCommand(int key)
{
    switch (key) {
    case Qt::Key_M:
        return KeyCommand::kMeasure;
    case Qt::Key_Z:
        return KeyCommand::kMagnifier;
    case Qt::Key_R:
        return KeyCommand::kTurn;
    case Qt::Key_U:
        return KeyCommand::kNextUnit;
    case Qt::Key_Menu:
        return KeyCommand::kMenu;
    default:
        return KeyCommand::kNone;
    }
}

} // namespace

KeyCommand keyCommandFor(int key, Qt::KeyboardModifiers modifiers)
{
    // An arrow on the keypad is still an arrow.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    // Alt or Meta voids the key even when Ctrl or Shift is held too.
    if (held & (Qt::AltModifier | Qt::MetaModifier))
        return {};
    if (key == Qt::Key_C)
        return held == Qt::ControlModifier ? KeyCommand{KeyCommand::kCopy, {}} : KeyCommand{};
    if (key == Qt::Key_F10)
        return held == Qt::ShiftModifier ? KeyCommand{KeyCommand::kMenu, {}} : KeyCommand{};
    if (const KeyCommand::Kind bare = bareKeyCommand(key); bare != KeyCommand::kNone)
        return held == Qt::NoModifier ? KeyCommand{bare, {}} : KeyCommand{};
    const QPoint direction = arrowDirection(key);
    // Each arrow has one non-zero coordinate, so a null point can only mean another key.
    if (direction.isNull())
        return {};
    // Shift picks the step and Ctrl the kind independently: Ctrl+Shift+Left stretches by
    // (-kShiftedKeyStep, 0).
    const int step = held.testFlag(Qt::ShiftModifier) ? kShiftedKeyStep : kKeyStep;
    const KeyCommand::Kind kind =
        held.testFlag(Qt::ControlModifier) ? KeyCommand::kStretch : KeyCommand::kMove;
    return {kind, direction * step};
}
