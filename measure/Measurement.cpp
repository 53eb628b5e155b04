#include "measure/Measurement.h"

#include "platform/Rounding.h"
#include "ruler/ScaleUnit.h"

#include <cmath>
#include <cstdlib>

namespace {

// A length of `pixels` in tenths of a unit of `pixelsPerUnit`, as text with one decimal.
QString Tenths(double pixels, int pixelsPerUnit)
{
    return QString::number(Nearest(pixels * 10 / pixelsPerUnit) / 10.0, 'f', 1);
}

} // namespace

QString MeasurementText(QPoint from, QPoint to, TMeasureUnit unit)
{
    const auto scale = ScaleUnitOf(unit);
    const int perUnit = scale ? scale->pixelsPerUnit : 1;
    const QLatin1String suffix(scale ? scale->positionSuffix : "");
    const int dx = std::abs(to.x() - from.x());
    const int dy = std::abs(to.y() - from.y());
    // Whole pixels need no decimal; a fraction of a millimetre or an inch does.
    const auto side = [perUnit](int pixels) {
        return perUnit == 1 ? QString::number(pixels) : Tenths(pixels, perUnit);
    };
    return QStringLiteral("%1 × %2%3 (%4%3)")
        .arg(side(dx), side(dy), suffix, Tenths(std::hypot(double(dx), double(dy)), perUnit));
}
