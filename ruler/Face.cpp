// The ruler's face: the fill, the ticks along both long edges and their labels.
#include "ruler/Face.h"

#include "core/Rounding.h"

#include <QPainter>

#include <algorithm>

namespace {

// Ticks stand after each step, up to the first one past the far end. In device pixels.
void paintHorizontalTicks(QPainter &painter, QSize size, qreal scale, const ScaleUnit &unit, QColor tick)
{
    int p = 0;
    do {
        p += unit.tickStep;
        const int length = qRound(tickLength(p, unit) * scale);
        painter.fillRect(p, 0, 1, length, tick);
        painter.fillRect(p, size.height() - length, 1, length, tick);
    } while (p <= size.width());
}

// Ticks stand from the top edge on; the right-hand ones end at the edge, a pixel shorter.
// In device pixels.
void paintVerticalTicks(QPainter &painter, QSize size, qreal scale, const ScaleUnit &unit,
                        const FaceColours &colours)
{
    int p = 0;
    do {
        const int length = qRound(tickLength(p, unit) * scale);
        const QColor tick = p == 0 ? colours.firstTick : colours.tick;
        painter.fillRect(0, p, length, 1, tick);
        painter.fillRect(size.width() - length + 1, p, length, 1, tick);
        p += unit.tickStep;
    } while (p <= size.height());
}

} // namespace

FaceColours faceColoursOf(const RulerModel &model)
{
    // Without a scale the face shows the loaded background.
    if (!hasScale(model.orientation, model.unit))
        return {model.loadedBackground(), {}, {}, {}};
    // Fill, label boxes and labels in the live colours, so a colour chosen in Options shows.
    const QColor fill = model.live.backgroundColour;
    const QColor label = model.live.fontColour;
    // Horizontal ticks in the live line colour; vertical ones in the loaded line colour,
    // the first pair in the loaded background.
    if (model.orientation == Orientation::Horizontal)
        return {fill, model.live.lineColour, model.live.lineColour, label};
    return {fill, model.loadedBackground(), model.loaded.lineColour, label};
}

std::vector<PlacedText> faceLabels(QSize size, qreal scale, Orientation orientation, const ScaleUnit &unit)
{
    const bool horizontal = orientation == Orientation::Horizontal;
    const int across = horizontal ? nearest(size.height() * 0.5 - 5) : nearest(size.width() * 0.5);
    // Positions along the ruler in device pixels, up to the first tick past the far end.
    const int length = qCeil((horizontal ? size.width() : size.height()) * scale);
    const int lastTick = horizontal ? (length / unit.tickStep + 1) * unit.tickStep : length + unit.tickStep;
    // Text grows with the desktop's scale, the ticks' spacing does not: fewer labels fit.
    const int period = unit.labelPeriod * std::max(1, qRound(scale));
    std::vector<PlacedText> labels;
    for (int p = period; p <= lastTick; p += period) {
        const int label = unit.firstLabel + (p / unit.labelPeriod - 1) * unit.labelIncrement;
        const int along = qRound(p / scale) - 5;
        const QString number = QString::number(label);
        if (horizontal)
            labels.push_back({QPoint(along, across), number});
        else
            labels.push_back({QPoint(across - (label < unit.labelShiftThreshold ? 2 : 5), along), number});
    }
    return labels;
}

QImage paintFace(QSize size, qreal scale, Orientation orientation, Unit unit, const FaceColours &colours)
{
    const QSize devicePixels(qCeil(size.width() * scale), qCeil(size.height() * scale));
    QImage face(devicePixels, QImage::Format_RGB32);
    face.fill(colours.fill);
    const auto scaleUnit = scaleUnitOf(unit);
    if (scaleUnit && isKnownOrientation(orientation)) {
        QPainter painter(&face);
        if (orientation == Orientation::Horizontal)
            paintHorizontalTicks(painter, devicePixels, scale, *scaleUnit, colours.tick);
        else
            paintVerticalTicks(painter, devicePixels, scale, *scaleUnit, colours);
        // Labels in Qt's pixels, which the desktop's scale enlarges.
        painter.scale(scale, scale);
        for (const PlacedText &label : faceLabels(size, scale, orientation, *scaleUnit))
            paintText(painter, label, colours.label, colours.fill);
    }
    face.setDevicePixelRatio(scale);
    return face;
}
