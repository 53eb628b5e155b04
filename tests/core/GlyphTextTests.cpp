// Texts drawn from glyphs shaped once look and measure exactly as the text engine draws
// and measures them whole.
#include "core/RulerText.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QColor kPaper(0x33, 0x66, 0x99);
const QColor kInk(0x10, 0x20, 0x30);
const QColor kBox(0xC0, 0xFF, 0xEE);

// The readout's texts and the face's labels: numbers whole and to two places, negative,
// unknown, with every unit's words.
QStringList rulerTexts()
{
    const QStringList numbers{"0",    "7",      "-3",   "10",    "-417", "1209", "12345", "-12.00",
                              "0.25", "299.75", "3.14", "-0.01", "?",    "88",   "1111"};
    const QStringList words{"",
                            " pixels",
                            " mm",
                            " inches",
                            " \"",
                            " pixels total length",
                            " mm total length",
                            " inches total length"};
    QStringList texts;
    for (const QString &number : numbers)
        for (const QString &word : words)
            texts << number + word;
    return texts;
}

// A sheet at a device pixel ratio, with `draw` painting in its Qt pixels.
template <typename Draw> QImage sheet(qreal ratio, Draw draw)
{
    QImage picture(QSize(160, 160) * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(kPaper);
    QPainter painter(&picture);
    draw(painter);
    return picture;
}

// How the text was drawn before: shaped whole by the painter, over its box when boxed.
void drawnWhole(QPainter &painter, const PlacedText &text, bool boxed)
{
    const QFontMetrics metrics(rulerFont(text.pixelSize));
    painter.translate(text.at);
    if (text.turned)
        painter.rotate(90);
    if (boxed)
        painter.fillRect(QRect(0, 0, metrics.horizontalAdvance(text.text), metrics.height()), kBox);
    painter.setFont(rulerFont(text.pixelSize));
    painter.setPen(kInk);
    painter.drawText(QPoint(0, metrics.ascent()), text.text);
}

TEST(GlyphText, PaintedTextIsPixelForPixelTheTextShapedWhole)
{
    for (const qreal ratio : {1.0, 2.0})
        for (const bool turned : {false, true})
            for (const int pixelSize : {5, 6, 8, 10, kRulerFontPixels})
                for (const QString &words : rulerTexts()) {
                    // Room for the longest text, upright or turned down and to the left.
                    const PlacedText text{QPoint(20, 20), words, pixelSize, turned};
                    const bool boxed = words.size() % 2;
                    const QImage drawn = sheet(ratio, [&](QPainter &painter) {
                        paintText(painter, text, kInk, boxed ? std::optional(kBox) : std::nullopt);
                    });
                    ASSERT_EQ(drawn,
                              sheet(ratio, [&](QPainter &painter) { drawnWhole(painter, text, boxed); }))
                        << words.toStdString() << " at " << pixelSize << " px, " << ratio << "x"
                        << (turned ? ", turned" : "") << (boxed ? ", boxed" : "");
                }
}

// The readout places its texts by these measures, so they stay those of the text shaped whole.
TEST(GlyphText, MeasuresAreThoseOfTheTextShapedWhole)
{
    for (int pixelSize = 5; pixelSize <= kRulerFontPixels; ++pixelSize) {
        const QFontMetrics metrics(rulerFont(pixelSize));
        for (const QString &words : rulerTexts()) {
            SCOPED_TRACE(testing::Message() << words.toStdString() << " at " << pixelSize << " px");
            const PlacedText text{QPoint(0, 0), words, pixelSize};
            const QRect box(0, 0, metrics.horizontalAdvance(words), metrics.height());
            const QRect glyphs = metrics.boundingRect(words).translated(0, metrics.ascent());
            EXPECT_EQ(textAdvance(words, pixelSize), box.width());
            EXPECT_EQ(inkOf(text), metrics.tightBoundingRect(words).translated(0, metrics.ascent()));
            EXPECT_EQ(reachOf(text), box | glyphs.adjusted(-1, -1, 1, 1));
        }
    }
}

} // namespace
