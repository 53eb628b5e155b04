#pragma once

#include <optional>

// Orientation codes, as Ruler.ini stores them.
constexpr int kHorizontal = 1;
constexpr int kVertical = 2;

// Unit codes; each equals the index of its item in the ruler's popup menu.
constexpr int kPixels = 3;
constexpr int kMillimetres = 4;
constexpr int kInches = 5;

constexpr int kLongTick = 15;
constexpr int kShortTick = 10;

// Everything the program knows of a unit: its scale along the ruler, its readout
// words and its popup-menu item. Units are fixed pixel counts, whatever the screen.
struct ScaleUnit {
    int code;
    int pixelsPerUnit;
    int tickStep;
    int labelPeriod;
    int firstLabel;
    int labelIncrement;
    // Vertical labels from this number on sit 3 pixels further left, being wider.
    int labelShiftThreshold;
    const char *positionSuffix;
    // A vertical ruler is narrow, so inches print as a mark there.
    const char *verticalPositionSuffix;
    const char *totalSuffix;
    const char *menuCaption;
};

inline constexpr ScaleUnit kUnits[] = {
    {kPixels, 1, 5, 25, 25, 25, 25, " pixels", " pixels", " pixels total length", "&Pixels"},
    {kMillimetres, 4, 4, 40, 1, 1, 40, " mm", " mm", " mm total length", "&Millimeters"},
    {kInches, 100, 4, 100, 1, 1, 100, " inches", " \"", " inches total length", "&Inches"},
};

// The unit of a code; a hand-edited code outside the table has none.
inline std::optional<ScaleUnit> ScaleUnitOf(int measureUnit)
{
    for (const ScaleUnit &unit : kUnits)
        if (unit.code == measureUnit)
            return unit;
    return std::nullopt;
}

// True for the six orientation and unit pairs that have a scale.
inline bool HasScale(int orientation, int measureUnit)
{
    return (orientation == kHorizontal || orientation == kVertical) && ScaleUnitOf(measureUnit);
}
