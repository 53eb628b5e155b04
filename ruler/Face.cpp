// The ruler's face: the fill, the ticks along both long edges and their labels.
#include "ruler/Face.h"

#include "platform/Rounding.h"

#include <QPainter>

namespace {

// Ticks stand after each step, up to the first one past the far end.
void PaintHorizontalTicks(QPainter &painter, QSize size, const ScaleUnit &unit, QColor tick)
{
    int p = 0;
    do {
        p += unit.tickStep;
        const int length = TickLength(p, unit);
        painter.fillRect(p, 0, 1, length, tick);
        painter.fillRect(p, size.height() - length, 1, length, tick);
    } while (p <= size.width());
}

// Ticks stand from the top edge on; the right-hand ones end at the edge, a pixel shorter.
void PaintVerticalTicks(QPainter &painter, QSize size, const ScaleUnit &unit, const FaceColours &colours)
{
    int p = 0;
    do {
        const int length = TickLength(p, unit);
        const QColor tick = ToQColor(p == 0 ? colours.firstTick : colours.tick);
        painter.fillRect(0, p, length, 1, tick);
        painter.fillRect(size.width() - length + 1, p, length, 1, tick);
        p += unit.tickStep;
    } while (p <= size.height());
}

} // namespace

FaceColours FaceColoursOf(const RulerModel &model)
{
    // Without a scale the face shows the loaded background.
    if (!HasScale(model.orientation, model.unit))
        return {model.LoadedBackground(), 0, 0, 0};
    // Fill, label boxes and labels in the live colours, so a colour chosen in Options shows.
    const TColor fill = model.live.BackgroundColor;
    const TColor label = model.live.FontColor;
    // Horizontal ticks in the live line colour; vertical ones in the loaded line colour,
    // the first pair in the loaded background.
    if (model.orientation == TOrientation::Horizontal)
        return {fill, model.live.LineColor, model.live.LineColor, label};
    return {fill, model.LoadedBackground(), model.loaded.LineColor, label};
}

std::vector<PlacedText> FaceLabels(QSize size, TOrientation orientation, const ScaleUnit &unit)
{
    const bool horizontal = orientation == TOrientation::Horizontal;
    const int across = horizontal ? Nearest(size.height() * 0.5 - 5) : Nearest(size.width() * 0.5);
    const int length = horizontal ? size.width() : size.height();
    // Labels stand over the long ticks up to the first tick past the far end.
    const int lastTick = horizontal ? (length / unit.tickStep + 1) * unit.tickStep : length + unit.tickStep;
    std::vector<PlacedText> labels;
    int label = unit.firstLabel;
    for (int p = unit.labelPeriod; p <= lastTick; p += unit.labelPeriod, label += unit.labelIncrement) {
        const QString number = QString::number(label);
        if (horizontal)
            labels.push_back({QPoint(p - 5, across), number});
        else
            labels.push_back({QPoint(across - (label < unit.labelShiftThreshold ? 2 : 5), p - 5), number});
    }
    return labels;
}

QImage PaintFace(QSize size, TOrientation orientation, TMeasureUnit unit, const FaceColours &colours)
{
    QImage face(size, QImage::Format_RGB32);
    face.fill(ToQColor(colours.fill));
    const auto scale = ScaleUnitOf(unit);
    if (!scale || !IsKnownOrientation(orientation))
        return face;
    QPainter painter(&face);
    if (orientation == TOrientation::Horizontal)
        PaintHorizontalTicks(painter, size, *scale, ToQColor(colours.tick));
    else
        PaintVerticalTicks(painter, size, *scale, colours);
    for (const PlacedText &label : FaceLabels(size, orientation, *scale))
        PaintText(painter, label, ToQColor(colours.label), ToQColor(colours.fill));
    return face;
}
