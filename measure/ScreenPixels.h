#pragma once

#include <QImage>
#include <QRect>

// Where measure mode reads the screen: a still picture of the monitors, or the live
// screen, whose pixels a see-through window lets through.

// The union of the monitors, in Qt's pixels.
QRect Desktop();

// The monitors as they show now, each grabbed where it stands in `desktop`: one pixel of
// the image per device pixel, the desktop's scale as its device pixel ratio.
QImage StillPicture(const QRect &desktop);

// What the monitor that holds the centre of `area` (global, in Qt's pixels) shows there
// now; null where no monitor holds it or the screen cannot be read, as under XWayland.
QImage LivePixels(const QRect &area);
