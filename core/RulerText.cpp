#include "core/RulerText.h"

#include "core/GlyphText.h"

#include <QFontMetrics>
#include <QHash>
#include <QTransform>

namespace {

// What laying a text out tells: its box (how far it advances, and the font's height), its
// baseline, the glyphs' own pixels and all it may cover, when placed upright at the origin,
// and its glyphs from the baseline.
struct Measures {
    QRect box;
    int ascent;
    QRect ink;
    QRect reach;
    QList<QGlyphRun> runs;
};

// The readout measures its two texts several times at every pointer move, and the same
// texts come back as the pointer passes to and fro: each is laid out once.
const Measures &measure(const QString &text, int pixelSize)
{
    constexpr int kMostKept = 512;
    static QHash<QPair<int, QString>, Measures> measured;
    const QPair<int, QString> key(pixelSize, text);
    auto found = measured.constFind(key);
    if (found != measured.constEnd())
        return *found;
    if (measured.size() >= kMostKept)
        measured.clear();
    const QFontMetrics metrics(rulerFont(pixelSize));
    const GlyphText laidOut = layOutGlyphs(text, pixelSize);
    const QRect box(0, 0, laidOut.advance, metrics.height());
    const QRect ink = laidOut.ink.translated(0, metrics.ascent());
    const QRect glyphs = laidOut.bounds.translated(0, metrics.ascent()).adjusted(-1, -1, 1, 1);
    return *measured.insert(key, {box, metrics.ascent(), ink, box | glyphs, laidOut.runs});
}

QTransform placing(const PlacedText &text)
{
    QTransform placing;
    placing.translate(text.at.x(), text.at.y());
    if (text.turned)
        placing.rotate(90);
    return placing;
}

} // namespace

QFont rulerFont(int pixelSize)
{
    // Metric-compatible with Arial, whose measures the face's layout follows.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    // Smaller hinted glyphs touch their neighbours, as the two eights of "88" at 10 pixels.
    if (pixelSize < kRulerFontPixels) {
        font.setHintingPreference(QFont::PreferFullHinting);
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    }
    return font;
}

int textAdvance(const QString &text, int pixelSize)
{
    return measure(text, pixelSize).box.width();
}

QRect inkOf(const PlacedText &text)
{
    return placing(text).mapRect(measure(text.text, text.pixelSize).ink);
}

QRect reachOf(const PlacedText &text)
{
    return placing(text).mapRect(measure(text.text, text.pixelSize).reach);
}

void paintText(QPainter &painter, const PlacedText &text, QColor ink, std::optional<QColor> box)
{
    const Measures &measures = measure(text.text, text.pixelSize);
    painter.save();
    painter.setTransform(placing(text), true);
    if (box)
        painter.fillRect(measures.box, *box);
    painter.setPen(ink);
    for (const QGlyphRun &run : measures.runs)
        painter.drawGlyphRun(QPointF(0, measures.ascent), run);
    painter.restore();
}
