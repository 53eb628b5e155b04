#pragma once

#include <cstdint>

// What a press on the ruler does, by where it lands.
enum DragModes : std::uint8_t {
    kDragMove = 0,
    kDragFrozen = 2, // a key was released during the drag
    kDragLeftEnd = 5,
    kDragRightEnd = 6,
    kDragTopEnd = 7,
    kDragBottomEnd = 8,
};

// The end zones: 5 pixels deep at the left and top, 4 at the right and bottom.
constexpr int kEndZone = 5;

// The first zone test that holds, in the order left, right, top, bottom; else a move.
std::uint8_t DragModeAt(int x, int y, int width, int height);

// Stretch limits, exclusive: a horizontal ruler stays 107 .. 1209 wide, a vertical one
// 150 .. 1209 high.
constexpr int kMinWidthExclusive = 106;
constexpr int kMinHeightExclusive = 149;
constexpr int kMaxLengthExclusive = 1210;
