#pragma once

#include "core/RulerCodes.h"

#include <optional>

constexpr int kLongTick = 15;
constexpr int kShortTick = 10;

// Everything the program knows of a unit: its scale along the ruler, its readout
// words and its popup-menu item. Units are fixed pixel counts, whatever the screen.
struct ScaleUnit {
    Unit code;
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
    {Unit::Pixels, 1, 5, 25, 25, 25, 25, " pixels", " pixels", " pixels total length", "&Pixels"},
    {Unit::Millimetres, 4, 4, 40, 1, 1, 40, " mm", " mm", " mm total length", "&Millimeters"},
    {Unit::Inches, 100, 4, 100, 1, 1, 100, " inches", " \"", " inches total length", "&Inches"},
};

// The unit of a code; a hand-edited code outside the table has none.
inline std::optional<ScaleUnit> scaleUnitOf(Unit measureUnit)
{
    for (const ScaleUnit &unit : kUnits)
        if (unit.code == measureUnit)
            return unit;
    return std::nullopt;
}

// A tick is long where a label stands (the start edge counts as one), short elsewhere.
constexpr int tickLength(int position, const ScaleUnit &unit)
{
    return position % unit.labelPeriod == 0 ? kLongTick : kShortTick;
}

// True for the six orientation and unit pairs that have a scale.
inline bool hasScale(Orientation orientation, Unit measureUnit)
{
    return isKnownOrientation(orientation) && scaleUnitOf(measureUnit).has_value();
}
