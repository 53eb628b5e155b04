#pragma once

#include "core/RulerCodes.h"

#include <QString>

#include <optional>

// The cursor's distance from the start edge in a unit: pixels as they are, millimetres
// and inches to the nearest whole unit.
int positionValue(int distance, Unit measureUnit);
// The ruler's length in a unit, whole units only.
int totalValue(int length, Unit measureUnit);

// A distance that is not known prints as a question mark with the unit's words. With
// `decimals`, millimetres and inches print to two places; pixels stay whole.
QString positionText(std::optional<int> distance, Unit measureUnit, Orientation orientation, bool decimals);
QString totalText(int length, Unit measureUnit, bool decimals);

// Where the position text of a horizontal ruler starts: centred on a ruler of at least
// kCentredReadoutWidth pixels, else 2 pixels from its right edge.
int horizontalReadoutLeft(int width, int textWidth);
int horizontalReadoutTop(int height);
// Centred on a vertical ruler, however narrow; a negative place truncates toward zero.
int verticalReadoutLeft(int width, int textWidth);

// How far a readout text that runs from `first` for `length` pixels moves to stand within
// [start, end): not at all when it already does; to `start` when it is longer than that.
int shiftIntoSpan(int first, int length, int start, int end);

constexpr int kCentredReadoutWidth = 176;
