#pragma once

#include "core/RulerCodes.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

// The one line that tells how far apart two points of the screen are, in device pixels:
// the absolute Δx and Δy and the straight distance, in the ruler's unit, as measure
// mode's label shows it and Ctrl+C copies it ("120 × 45 pixels (128.2 pixels)"). Pixels
// count whole and millimetres and inches to one decimal, and the distance always to one
// decimal, halves going to the even digit; a unit outside the table counts bare pixels.
QString measurementText(QPoint from, QPoint to, Unit unit);

// A length of `pixels` device pixels as those lines write a side: "120 pixels", "30.0 mm".
QString lengthText(int pixels, Unit unit);

// What measure mode says where the screen's pixels cannot be read.
inline const QString kUnreadable = QStringLiteral("unreadable");

// Two pixels are alike when no channel differs by more than this many levels, so that a
// flat colour's dithering or compression noise does not end its span.
constexpr int kSpanTolerance = 4;

// The span of uniform colour around the pixel `at` of `pixels`: the box whose columns are
// the run of pixels like `at`'s along its row, and whose rows the run along its column.
// Empty when `at` lies outside the image.
QRect uniformSpan(const QImage &pixels, QPoint at);
