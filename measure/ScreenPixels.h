#pragma once

#include <QImage>
#include <QRect>

// Where measure mode reads the screen when it is see-through: the live screen's pixels.

// What the monitor that holds the centre of `area` (global, in Qt's pixels) shows there
// now; null where no monitor holds it or the screen cannot be read, as under XWayland.
QImage livePixels(const QRect &area);
