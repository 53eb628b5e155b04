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
    return unit ? length / unit->pixelsPerUnit : length;
}

QString positionText(std::optional<int> distance, Unit measureUnit, Orientation orientation)
{
    const auto unit = scaleUnitOf(measureUnit);
    const char *suffix = !unit                                  ? ""
                         : orientation == Orientation::Vertical ? unit->verticalPositionSuffix
                                                                : unit->positionSuffix;
    const QString value =
        distance ? QString::number(positionValue(*distance, measureUnit)) : QStringLiteral("?");
    return value + QLatin1String(suffix);
}

QString totalText(int length, Unit measureUnit)
{
    const auto unit = scaleUnitOf(measureUnit);
    return QString::number(totalValue(length, measureUnit)) + QLatin1String(unit ? unit->totalSuffix : "");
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
    return std::clamp(first, start, std::max(start, end - length)) - first;
}
