#pragma once

// The ruler's orientation and unit with the codes Ruler.ini stores. A hand-edited file
// may hold any other number; it is kept as read, so it is written back unchanged.
enum class Orientation : int { Horizontal = 1, Vertical = 2 };

// Every fact of a unit is in the unit table, core/ScaleUnit.h.
enum class Unit : int { Pixels = 3, Millimetres = 4, Inches = 5 };

// Whether a code names one of the orientations; a ruler with another draws no scale.
constexpr bool isKnownOrientation(Orientation orientation)
{
    return orientation == Orientation::Horizontal || orientation == Orientation::Vertical;
}
