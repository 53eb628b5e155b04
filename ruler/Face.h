#pragma once

#include "core/RulerModel.h"
#include "core/RulerText.h"
#include "core/ScaleUnit.h"

#include <QImage>
#include <QSize>

#include <vector>

// The colours of the face, which each drawing step takes from the ruler's colours.
struct FaceColours {
    QColor fill;
    // The first tick pair of a vertical scale; horizontal ticks are all `tick`.
    QColor firstTick;
    QColor tick;
    QColor label;
};

FaceColours faceColoursOf(const RulerModel &model);

// The scale's labels on a face of this size in Qt's pixels, on a desktop of this scale: a
// number over each long tick, or over every second one where the scale doubles the text.
std::vector<PlacedText> faceLabels(QSize size, qreal scale, Orientation orientation, const ScaleUnit &unit);

// The face of a ruler of this size in Qt's pixels: the fill, the ticks along both long
// edges and their labels; the fill alone where the orientation and unit have no scale.
// The ticks stand at their steps in device pixels, however the desktop is scaled.
QImage paintFace(QSize size, qreal scale, Orientation orientation, Unit unit, const FaceColours &colours);
