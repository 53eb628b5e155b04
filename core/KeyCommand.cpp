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

} // namespace

KeyCommand keyCommandFor(int key, Qt::KeyboardModifiers modifiers)
{
    // An arrow on the keypad is still an arrow.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (held & (Qt::AltModifier | Qt::MetaModifier))
        return {};
    if (key == Qt::Key_C)
        return held == Qt::ControlModifier ? KeyCommand{KeyCommand::kCopy, {}} : KeyCommand{};
    if (key == Qt::Key_M)
        return held == Qt::NoModifier ? KeyCommand{KeyCommand::kMeasure, {}} : KeyCommand{};
    if (key == Qt::Key_Z)
        return held == Qt::NoModifier ? KeyCommand{KeyCommand::kMagnifier, {}} : KeyCommand{};
    const QPoint direction = arrowDirection(key);
    if (direction.isNull())
        return {};
    const int step = held.testFlag(Qt::ShiftModifier) ? kShiftedKeyStep : kKeyStep;
    const KeyCommand::Kind kind =
        held.testFlag(Qt::ControlModifier) ? KeyCommand::kStretch : KeyCommand::kMove;
    return {kind, direction * step};
}
