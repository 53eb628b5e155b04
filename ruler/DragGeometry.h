#pragma once

#include "core/RulerCodes.h"
#include "core/ScaleUnit.h"

#include <QSize>

#include <cstdint>

// What a press on the ruler does, by where it lands.
enum class DragMode : std::uint8_t {
    Move = 0,
    Frozen = 2, // a key was released during the drag
    LeftEnd = 5,
    RightEnd = 6,
    TopEnd = 7,
    BottomEnd = 8,
};

// The end zones: 5 pixels deep at the left and top, 4 at the right and bottom.
constexpr int kEndZone = 5;

// The first zone test that holds, in the order left, right, top, bottom; else a move.
DragMode dragModeAt(int x, int y, int width, int height);

// Stretch limits, exclusive: a horizontal ruler stays 107 .. 1209 wide, a vertical one
// 150 .. 1209 high.
constexpr int kMinWidthExclusive = 106;
constexpr int kMinHeightExclusive = 149;
constexpr int kMaxLengthExclusive = 1210;

// True where a stretch may take a ruler of this orientation to `length`.
bool stretchReaches(int length, Orientation orientation);

// The window's size after its far end moves by `change` pixels along the ruler; the
// size as it is when the new length would leave the stretch limits of the orientation,
// or the orientation is neither horizontal nor vertical.
QSize stretchedSize(QSize size, Orientation orientation, int change);

// The thinnest ruler shown: the long ticks of both edges side by side. No command
// changes a ruler's thickness, so a thinner one from a settings file would stay useless.
constexpr int kMinThickness = 2 * kLongTick;

// The size a ruler is shown at: its length brought within the stretch limits of its
// orientation (a ruler that is not vertical lies horizontally), its thickness within
// kMinThickness and the longest stretch. A usable size is kept as it is.
QSize usableSize(QSize size, Orientation orientation);
