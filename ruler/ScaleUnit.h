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

// How a unit lays its scale out, in pixels along the ruler.
struct ScaleUnit {
    int tickStep;
    int labelPeriod;
    int firstLabel;
    int labelIncrement;
    // Vertical labels from this number on sit 3 pixels further left, being wider.
    int labelShiftThreshold;
};

inline std::optional<ScaleUnit> ScaleUnitOf(int measureUnit)
{
    switch (measureUnit) {
    case kPixels:
        return ScaleUnit{5, 25, 25, 25, 25};
    case kMillimetres:
        return ScaleUnit{4, 40, 1, 1, 40};
    case kInches:
        return ScaleUnit{4, 100, 1, 1, 100};
    default:
        return std::nullopt;
    }
}

// True for the six orientation and unit pairs that have a scale.
inline bool HasScale(int orientation, int measureUnit)
{
    return (orientation == kHorizontal || orientation == kVertical) && ScaleUnitOf(measureUnit);
}
