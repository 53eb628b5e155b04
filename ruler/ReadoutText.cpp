#include "ruler/ReadoutText.h"

#include "platform/Rounding.h"
#include "ruler/ScaleUnit.h"

namespace {

constexpr int kPixelsPerMillimetre = 4;
constexpr int kPixelsPerInch = 100;

QString PositionSuffix(int measureUnit, int orientation)
{
    switch (measureUnit) {
    case kPixels:
        return QStringLiteral(" pixels");
    case kMillimetres:
        return QStringLiteral(" mm");
    case kInches:
        return orientation == kVertical ? QStringLiteral(" \"") : QStringLiteral(" inches");
    default:
        return QString();
    }
}

QString TotalSuffix(int measureUnit)
{
    switch (measureUnit) {
    case kPixels:
        return QStringLiteral(" pixels total length");
    case kMillimetres:
        return QStringLiteral(" mm total length");
    case kInches:
        return QStringLiteral(" inches total length");
    default:
        return QString();
    }
}

} // namespace

int PositionValue(int distance, int measureUnit)
{
    switch (measureUnit) {
    case kMillimetres:
        return Nearest(distance / double(kPixelsPerMillimetre));
    case kInches:
        return Nearest(distance / double(kPixelsPerInch));
    default:
        return distance;
    }
}

int TotalValue(int length, int measureUnit)
{
    switch (measureUnit) {
    case kMillimetres:
        return length / kPixelsPerMillimetre;
    case kInches:
        return length / kPixelsPerInch;
    default:
        return length;
    }
}

QString PositionText(int distance, int measureUnit, int orientation)
{
    return QString::number(PositionValue(distance, measureUnit)) + PositionSuffix(measureUnit, orientation);
}

QString TotalText(int length, int measureUnit)
{
    return QString::number(TotalValue(length, measureUnit)) + TotalSuffix(measureUnit);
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
