#include "ruler/ReadoutText.h"

#include "core/Rounding.h"
#include "core/ScaleUnit.h"

#include <algorithm>

// A code outside the table prints bare numbers: the distance and length in pixels.
int PositionValue(int distance, Unit measureUnit)
{
    const auto unit = ScaleUnitOf(measureUnit);
    return unit ? Nearest(distance / double(unit->pixelsPerUnit)) : distance;
}

int TotalValue(int length, Unit measureUnit)
{
    const auto unit = ScaleUnitOf(measureUnit);
    return unit ? length / unit->pixelsPerUnit : length;
}

QString PositionText(std::optional<int> distance, Unit measureUnit, Orientation orientation)
{
    const auto unit = ScaleUnitOf(measureUnit);
    const char *suffix = !unit                                  ? ""
                         : orientation == Orientation::Vertical ? unit->verticalPositionSuffix
                                                                : unit->positionSuffix;
    const QString value =
        distance ? QString::number(PositionValue(*distance, measureUnit)) : QStringLiteral("?");
    return value + QLatin1String(suffix);
}

QString TotalText(int length, Unit measureUnit)
{
    const auto unit = ScaleUnitOf(measureUnit);
    return QString::number(TotalValue(length, measureUnit)) + QLatin1String(unit ? unit->totalSuffix : "");
}

int HorizontalReadoutLeft(int width, int textWidth)
{
    return width >= kCentredReadoutWidth ? (width - textWidth) / 2 : width - textWidth - 2;
}

int HorizontalReadoutTop(int height)
{
    return Nearest(height * 0.25 - 2);
}

int VerticalReadoutLeft(int width, int textWidth)
{
    return (width - textWidth) / 2;
}

int ShiftIntoSpan(int first, int length, int start, int end)
{
    return std::clamp(first, start, std::max(start, end - length)) - first;
}
