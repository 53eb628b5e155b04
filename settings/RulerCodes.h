#pragma once

// The ruler's orientation and unit with the codes Ruler.ini stores. A hand-edited file
// may hold any other number; it is kept as read, so it is written back unchanged.
enum class TOrientation : int { Horizontal = 1, Vertical = 2 };

// Each unit's code equals the index of its item in the ruler's popup menu.
enum class TMeasureUnit : int { Pixels = 3, Millimetres = 4, Inches = 5 };

// Whether a code names one of the orientations; a ruler with another draws no scale.
constexpr bool IsKnownOrientation(TOrientation orientation)
{
    return orientation == TOrientation::Horizontal || orientation == TOrientation::Vertical;
}

// Whether a code names one of the units; a ruler with another draws no scale.
constexpr bool IsKnownUnit(TMeasureUnit unit)
{
    return unit == TMeasureUnit::Pixels || unit == TMeasureUnit::Millimetres || unit == TMeasureUnit::Inches;
}
