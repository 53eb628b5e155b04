#pragma once

#include "core/RulerCodes.h"

#include <QPoint>
#include <QSize>
#include <Qt>

// One press of an arrow key goes this far; with Shift, kShiftedKeyStep.
constexpr int kKeyStep = 1;
constexpr int kShiftedKeyStep = 10;

// What a key pressed on the ruler asks for. `step` is the arrow's direction times its
// step: a move's offset, or (through its sum) the change in length of a stretch.
struct KeyCommand {
    enum Kind { kNone, kMove, kStretch, kCopy, kMeasure, kMagnifier };
    Kind kind = kNone;
    QPoint step;
};

// Arrows move, Ctrl with an arrow stretches, Shift makes either ten times larger,
// Ctrl+C copies, M alone opens or closes measure mode, Z alone turns its lens on or off;
// Alt or Meta leaves every key to the window manager.
KeyCommand KeyCommandFor(int key, Qt::KeyboardModifiers modifiers);

// The window's size after its far end moves by `change` pixels along the ruler; the
// size as it is when the new length would leave the stretch limits of the orientation,
// or the orientation is neither horizontal nor vertical.
QSize StretchedSize(QSize size, Orientation orientation, int change);
