#pragma once

#include "ruler/RulerModel.h"
#include "ruler/RulerText.h"
#include "ruler/ScaleUnit.h"

#include <QImage>
#include <QSize>

#include <vector>

// The colours of the face, which each drawing step takes from the ruler's colours.
struct FaceColours {
    TColor fill;
    // The first tick pair of a vertical scale; horizontal ticks are all `tick`.
    TColor firstTick;
    TColor tick;
    TColor label;
};

FaceColours FaceColoursOf(const RulerModel &model);

// The scale's labels on a face of this size: a number over each long tick.
std::vector<PlacedText> FaceLabels(QSize size, TOrientation orientation, const ScaleUnit &unit);

// The face of a ruler of this size: the fill, the ticks along both long edges and their
// labels; the fill alone where the orientation and unit have no scale.
QImage PaintFace(QSize size, TOrientation orientation, TMeasureUnit unit, const FaceColours &colours);
