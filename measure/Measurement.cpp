#include "measure/Measurement.h"

#include "core/Rounding.h"
#include "core/ScaleUnit.h"

#include <cmath>
#include <cstdlib>

namespace {

// A length of `pixels` in tenths of a unit of `pixelsPerUnit`, as text with one decimal.
QString tenths(double pixels, int pixelsPerUnit)
{
    return QString::number(nearest(pixels * 10 / pixelsPerUnit) / 10.0, 'f', 1);
}

int pixelsPerUnit(Unit unit)
{
    const auto scale = scaleUnitOf(unit);
    return scale ? scale->pixelsPerUnit : 1;
}

QLatin1String suffix(Unit unit)
{
    const auto scale = scaleUnitOf(unit);
    return QLatin1String(scale ? scale->positionSuffix : "");
}

// Whole pixels need no decimal; a fraction of a millimetre or an inch does.
QString side(int pixels, Unit unit)
{
    const int perUnit = pixelsPerUnit(unit);
    return perUnit == 1 ? QString::number(pixels) : tenths(pixels, perUnit);
}

bool alike(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= kSpanTolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= kSpanTolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= kSpanTolerance;
}

// How many pixels like `colour` follow `at` in the direction `step`, up to the image's edge.
int runFrom(const QImage &pixels, QPoint at, QPoint step, QRgb colour)
{
    int run = 0;
    for (QPoint next = at + step; pixels.valid(next) && alike(pixels.pixel(next), colour); next += step)
        ++run;
    return run;
}

} // namespace

QString measurementText(QPoint from, QPoint to, Unit unit)
{
    const int dx = std::abs(to.x() - from.x());
    const int dy = std::abs(to.y() - from.y());
    return QStringLiteral("%1 × %2%3 (%4%3)")
        .arg(side(dx, unit), side(dy, unit), suffix(unit),
             tenths(std::hypot(double(dx), double(dy)), pixelsPerUnit(unit)));
}

QString lengthText(int pixels, Unit unit)
{
    return side(pixels, unit) + suffix(unit);
}

QRect uniformSpan(const QImage &pixels, QPoint at)
{
    if (!pixels.valid(at))
        return {};
    const QRgb colour = pixels.pixel(at);
    return QRect(
        QPoint(at.x() - runFrom(pixels, at, {-1, 0}, colour), at.y() - runFrom(pixels, at, {0, -1}, colour)),
        QPoint(at.x() + runFrom(pixels, at, {1, 0}, colour), at.y() + runFrom(pixels, at, {0, 1}, colour)));
}
