/*
 * Turns pixel counts into the readout's texts and works out where those texts start. Whole numbers
 * differ by use: a position rounds to the nearest unit, while a length drops its remainder. Both
 * texts share one formatter, which is handed the matching rounding function and uses it unless two
 * places apply.
 */
#include "ruler/ReadoutText.h"

#include "core/Rounding.h"
#include "core/ScaleUnit.h"

#include <algorithm>

// A code outside the table prints bare numbers: the distance and length in pixels.
int positionValue(int distance, Unit measureUnit)
{
    const auto unit = scaleUnitOf(measureUnit);
    return unit ? nearest(distance / double(unit->pixelsPerUnit)) : distance;
}

int totalValue(int length, Unit measureUnit)
{
    const auto unit = scaleUnitOf(measureUnit);
    // Integer division counts completed units only: 7 pixels at 4 a unit give 1, where
    // positionValue gives 2.
    return unit ? length / unit->pixelsPerUnit : length;
}

namespace {

// A count of pixels in the unit: to two places, exact at 4 and 100 pixels a unit, or whole
// as `whole` gives it.
QString unitNumber(int pixels, Unit measureUnit, bool decimals, int (*whole)(int, Unit))
{
    const auto unit = scaleUnitOf(measureUnit);
    if (decimals && unit && unit->pixelsPerUnit > 1)
        return QString::number(pixels / double(unit->pixelsPerUnit), 'f', 2);
    return QString::number(whole(pixels, measureUnit));
}

} // namespace

QString positionText(std::optional<int> distance, Unit measureUnit, Orientation orientation, bool decimals)
{
    const auto unit = scaleUnitOf(measureUnit);
    const char *suffix = !unit                                  ? ""
                         : orientation == Orientation::Vertical ? unit->verticalPositionSuffix
                                                                : unit->positionSuffix;
    const QString value =
        distance ? unitNumber(*distance, measureUnit, decimals, positionValue) : QStringLiteral("?");
    return value + QLatin1String(suffix);
}

QString totalText(int length, Unit measureUnit, bool decimals)
{
    const auto unit = scaleUnitOf(measureUnit);
    return unitNumber(length, measureUnit, decimals, totalValue) +
           QLatin1String(unit ? unit->totalSuffix : "");
}

int horizontalReadoutLeft(int width, int textWidth)
{
    return width >= kCentredReadoutWidth ? (width - textWidth) / 2 : width - textWidth - 2;
}

int horizontalReadoutTop(int height)
{
    return nearest(height * 0.25 - 2);
}

int verticalReadoutLeft(int width, int textWidth)
{
    return (width - textWidth) / 2;
}

int shiftIntoSpan(int first, int length, int start, int end)
{
    // The inner max keeps the upper bound from dropping below `start`, which std::clamp requires.
    // In [0, 100), a text at 90 of length 30 is held to 70, so the result is -20.
    return std::clamp(first, start, std::max(start, end - length)) - first;
}
