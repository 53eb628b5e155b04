#pragma once

#include "settings/RulerCodes.h"

#include <QString>

// The cursor's distance from the start edge in a unit: pixels as they are, millimetres
// and inches to the nearest whole unit.
int PositionValue(int distance, TMeasureUnit measureUnit);
// The ruler's length in a unit, whole units only.
int TotalValue(int length, TMeasureUnit measureUnit);

QString PositionText(int distance, TMeasureUnit measureUnit, TOrientation orientation);
QString TotalText(int length, TMeasureUnit measureUnit);

// Where the position text of a horizontal ruler starts: centred on a ruler of at least
// kCentredReadoutWidth pixels, else 2 pixels from its right edge.
int HorizontalReadoutLeft(int width, int textWidth);
int HorizontalReadoutTop(int height);
// Centred on a vertical ruler, however narrow; a negative place truncates toward zero.
int VerticalReadoutLeft(int width, int textWidth);

constexpr int kCentredReadoutWidth = 176;
