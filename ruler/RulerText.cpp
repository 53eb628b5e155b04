/*
 * Measures and draws ruler texts through one shared transform, so the rectangle reported for a
 * text follows the same placing as its painting.
 */
#include "ruler/RulerText.h"

#include <QFontMetrics>
#include <QTransform>

namespace {

QTransform Placing(const PlacedText &text)
{
    // Qt applies the rotation to the text first, then the translation. Turned text runs down from
    // `at` with its height to the left: a box 15 high at x 75 spans 60 to 75.
    QTransform placing;
    placing.translate(text.at.x(), text.at.y());
    if (text.turned)
        placing.rotate(90);
    return placing;
}

} // namespace

QFont RulerFont(int pixelSize)
{
    QFont font(QStringLiteral("arial"));
    font.setPixelSize(pixelSize);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

int TextAdvance(const QString &text, int pixelSize)
{
    return QFontMetrics(RulerFont(pixelSize)).horizontalAdvance(text);
}

QRect Reach(const PlacedText &text)
{
    const QFontMetrics metrics(RulerFont(text.pixelSize));
    const QRect box(0, 0, metrics.horizontalAdvance(text.text), metrics.height());
    // boundingRect measures from the baseline, so the ascent moves it into the box's coordinates;
    // glyphs may overhang the advance width.
    const QRect glyphs = metrics.boundingRect(text.text).translated(0, metrics.ascent()).adjusted(-1, -1, 1, 1);
    return Placing(text).mapRect(box | glyphs);
}

void PaintText(QPainter &painter, const PlacedText &text, QColor ink, std::optional<QColor> box)
{
    const QFont font = RulerFont(text.pixelSize);
    const QFontMetrics metrics(font);
    painter.save();
    painter.setTransform(Placing(text), true);
    if (box)
        painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(text.text), metrics.height()), *box);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QPoint(0, metrics.ascent()), text.text);
    painter.restore();
}
