#pragma once

#include "settings/RulerCodes.h"

#include <QPoint>
#include <QString>

// The one line that tells how far apart two points of the screen are, in device pixels:
// the absolute Δx and Δy and the straight distance, in the ruler's unit, as measure
// mode's label shows it and Ctrl+C copies it ("120 × 45 pixels (128.2 pixels)"). Pixels
// count whole and millimetres and inches to one decimal, and the distance always to one
// decimal, halves going to the even digit; a unit outside the table counts bare pixels.
QString MeasurementText(QPoint from, QPoint to, TMeasureUnit unit);
