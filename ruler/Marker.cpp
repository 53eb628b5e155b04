/*
 * Places, bounds and paints the pointer marker, counting its position in device pixels and its
 * repaint bounds in Qt pixels.
 */
#include "ruler/Marker.h"

#include <QtMath>

std::optional<int> markerAt(std::optional<int> distance, int length)
{
    if (!distance || *distance < 0 || *distance >= length)
        return std::nullopt;
    return distance;
}

QRect markerReach(int at, QSize face, qreal scale, Orientation orientation)
{
    // A device pixel can straddle two Qt pixels: at scale 1.5, pixel 1 covers 0.67 to 1.33, so
    // `first` is 0 and `width` 2.
    const int first = qFloor(at / scale);
    const int width = qCeil((at + 1) / scale) - first;
    return orientation == Orientation::Horizontal ? QRect(first, 0, width, face.height())
                                                  : QRect(0, first, face.width(), width);
}

void paintMarker(QPainter &painter, int at, QSize face, qreal scale, Orientation orientation, QColor colour)
{
    // Painted in device pixels, as the ticks are.
    painter.save();
    // Cancels the desktop's scale, so one unit is one device pixel.
    painter.scale(1 / scale, 1 / scale);
    if (orientation == Orientation::Horizontal)
        painter.fillRect(at, 0, 1, qCeil(face.height() * scale), colour);
    else
        painter.fillRect(0, at, qCeil(face.width() * scale), 1, colour);
    painter.restore();
}
