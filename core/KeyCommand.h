#pragma once

#include <QPoint>
#include <Qt>

// One press of an arrow key goes this far; with Shift, kShiftedKeyStep.
constexpr int kKeyStep = 1;
constexpr int kShiftedKeyStep = 10;

// What a key pressed on the ruler asks for. `step` is the arrow's direction times its
// step: a move's offset, or (through its sum) the change in length of a stretch.
struct KeyCommand {
    enum Kind { kNone, kMove, kStretch, kCopy, kMeasure, kMagnifier, kMenu, kTurn, kNextUnit };
    Kind kind = kNone;
    QPoint step;
};

// Arrows move, Ctrl with an arrow stretches, Shift makes either ten times larger,
// Ctrl+C copies, M alone opens or closes measure mode, Z alone turns its lens on or off,
// R alone turns the ruler, U alone steps to the next unit, the Menu key or Shift+F10 opens
// the popup menu; Alt or Meta leaves every key to the window manager.
KeyCommand keyCommandFor(int key, Qt::KeyboardModifiers modifiers);
