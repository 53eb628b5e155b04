#pragma once

#include "ruler/RulerText.h"
#include "settings/RulerCodes.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

// The live readout: the cursor's distance from the start edge and the ruler's length.
struct Readout {
    PlacedText position;
    PlacedText total;
};

// Where the readout stands on a face of this size, for a cursor `distance` pixels from
// the start edge (none where the pointer cannot be seen) of a ruler `length` pixels long, each text read in
// full: moved across onto the face, along its line past the `logos` and inside the far end, and made smaller
// while still too long.
Readout LayOutReadout(QSize face, TOrientation orientation, TMeasureUnit unit, std::optional<int> distance,
                      int length, const QList<QRect> &logos);

// The cursor's distance from the ruler's start edge, kept within the integers however
// far the window stands from the cursor.
int DistanceFromEdge(int cursor, int edge);
