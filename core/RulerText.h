#pragma once

#include <QColor>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

// The labels and the readout are 8 points high at the layout's 96 pixels per inch.
constexpr int kRulerFontPixels = 11;

// A text on the ruler: placed by its top-left corner, at a pixel size of the ruler's
// font, upright or turned to run straight down the screen.
struct PlacedText {
    QPoint at;
    QString text;
    int pixelSize = kRulerFontPixels;
    bool turned = false;
    bool operator==(const PlacedText &other) const
    {
        return at == other.at && text == other.text && pixelSize == other.pixelSize && turned == other.turned;
    }
    bool operator!=(const PlacedText &other) const { return !(*this == other); }
};

// The ruler's font at a pixel size: glyphs in exactly the ink colour, unsmoothed, and
// below the labels' size a pixel apart.
QFont rulerFont(int pixelSize);
// How far the text advances, upright.
int textAdvance(const QString &text, int pixelSize = kRulerFontPixels);
// The pixels the glyphs paint, measured tightly: all that a text without a box shows.
QRect inkOf(const PlacedText &text);
// Every pixel the text may paint: its box and its glyphs, which may stand out of the box
// by a pixel or two.
QRect reachOf(const PlacedText &text);
// Paints the text in `ink`, over its box filled with `box` when there is one.
void paintText(QPainter &painter, const PlacedText &text, QColor ink,
               std::optional<QColor> box = std::nullopt);
