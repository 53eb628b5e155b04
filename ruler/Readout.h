#pragma once

#include "core/RulerCodes.h"
#include "core/RulerText.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

// The live readout: the cursor's distance from the start edge and the ruler's length.
struct Readout {
    PlacedText position;
    PlacedText total;
};

// Where the readout stands on a face of this size in Qt's pixels, on a desktop of this
// scale, for a cursor `distance` pixels from the start edge (none where the pointer cannot
// be seen) of a ruler `length` pixels long. Each text is read in full: moved across onto
// the face, along its line past the `logos` and inside the far end; where it does not fit
// there, moved at its size to the nearest place clear of the logos, ticks, labels and the
// other text, or else made smaller, its letters kept apart. `decimals` as for positionText.
Readout layOutReadout(QSize face, qreal scale, Orientation orientation, Unit unit, bool decimals,
                      std::optional<int> distance, int length, const QList<QRect> &logos);

// The cursor's distance from the ruler's start edge, kept within the integers however
// far the window stands from the cursor.
int distanceFromEdge(int cursor, int edge);
