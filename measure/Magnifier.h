#pragma once

#include "core/RulerModel.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>

// The lens of measure mode: the screen's pixels around the pointer, magnified, the one
// under the pointer outlined, and its colour written beneath.

// The lens shows this many pixels a side, each this many times as large.
constexpr int kLensPixels = 21;
constexpr int kLensZoom = 8;
// The band beneath the pixels that holds the colour's name.
constexpr int kLensCaption = 20;

// The square of screen pixels the lens shows, centred on `pointer`.
QRect lensPixelsAround(QPoint pointer);

// Where the lens stands: below and right of the pointer, or above or left of it where
// the monitor ends that side, always on the monitor that holds the pointer.
QRect lensPlace(QPoint pointer, const QRect &monitor);

// The middle pixel's colour as #RRGGBB, or a word where the pixels could not be read.
QString lensCaption(const QImage &pixels);

// Paints the lens at `lens` from `pixels` (null when the screen could not be read).
void paintLens(QPainter &painter, const QRect &lens, const QImage &pixels, const RulerColours &colours);
