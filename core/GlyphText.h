#pragma once

#include <QGlyphRun>
#include <QList>
#include <QRect>
#include <QString>

// A text laid out from pieces shaped once per font size: each character of a number
// alone, each run of other characters (a unit's words) whole. No shaping joins a digit to
// its neighbours in the ruler's font, so the pieces side by side are the text as shaped
// whole, glyph for glyph, without shaping it.
struct GlyphText {
    // One run per font the glyphs come from, positioned from the origin on the baseline.
    QList<QGlyphRun> runs;
    // How far the text advances.
    int advance = 0;
    // The glyphs' own pixels, and their bounds across the font's whole height, as font
    // metrics measure them, from the origin on the baseline.
    QRect ink;
    QRect bounds;
};

// The text in the ruler's font at this pixel size.
GlyphText layOutGlyphs(const QString &text, int pixelSize);
