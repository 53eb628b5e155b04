#pragma once

#include "core/RulerCodes.h"

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QSize>

#include <optional>

// The pointer marker: a line one device pixel wide across the ruler, from one long edge to
// the other, at the pointer's distance along it.

// Where it stands, in device pixels from the start edge: the pointer's distance while that
// falls within a ruler `length` device pixels long, none otherwise.
std::optional<int> markerAt(std::optional<int> distance, int length);

// The whole Qt pixels the marker covers on a face of this size in Qt's pixels, on a
// desktop of this scale: what repaints it.
QRect markerReach(int at, QSize face, qreal scale, Orientation orientation);

// Paints the marker one device pixel wide across the face.
void paintMarker(QPainter &painter, int at, QSize face, qreal scale, Orientation orientation, QColor colour);
