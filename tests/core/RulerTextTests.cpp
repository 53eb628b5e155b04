// The ruler's texts: where they paint, their box, and their unsmoothed glyphs.
#include "core/RulerText.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace {

const QRgb kPaper = qRgb(0x33, 0x66, 0x99);
const QRgb kInk = qRgb(0x10, 0x20, 0x30);
const QRgb kBox = qRgb(0xC0, 0xFF, 0xEE);
// Room on the sheet for the longest text at the largest size, upright or turned.
const QPoint kAt(60, 60);

// A sheet of paper with the text painted on it, its box filled when `box` is given.
QImage painted(const PlacedText &text, bool boxed = false, QSize size = QSize(400, 400))
{
    QImage sheet(size, QImage::Format_RGB32);
    sheet.fill(kPaper);
    QPainter painter(&sheet);
    paintText(painter, text, QColor(kInk), boxed ? std::optional(QColor(kBox)) : std::nullopt);
    return sheet;
}

// The texts the ruler shows, and ones whose glyphs stand out of their box: a j left of
// it, a w right of it, accents above it and a cedilla below it.
const QString kTexts[] = {QStringLiteral("0"),
                          QStringLiteral("-12345 pixels"),
                          QStringLiteral("Wj 0.5\""),
                          QStringLiteral("g@Q"),
                          QStringLiteral("jaw"),
                          QString::fromUtf8("\u00C9\u00C7_["),
                          QStringLiteral("4 inches total length")};
const int kPixelSizes[] = {6, 7, 8, 10, kRulerFontPixels, 14, 20, 30};

// Pixels of the box, upright or turned to run down from `at` with its top to the right.
QRect boxOf(const PlacedText &text)
{
    const int advance = textAdvance(text.text, text.pixelSize);
    const int height = QFontMetrics(rulerFont(text.pixelSize)).height();
    return text.turned ? QRect(text.at.x() - height, text.at.y(), height, advance)
                       : QRect(text.at, QSize(advance, height));
}

TEST(RulerText, ReachHoldsEveryPixelPaintedAndInkEveryGlyphPixelUprightAndTurned)
{
    for (const bool turned : {false, true})
        for (const int pixelSize : kPixelSizes)
            for (const QString &words : kTexts)
                for (const bool boxed : {false, true}) {
                    const PlacedText text{kAt, words, pixelSize, turned};
                    SCOPED_TRACE(testing::Message()
                                 << words.toStdString() << " at " << pixelSize << " px"
                                 << (turned ? ", turned" : "") << (boxed ? ", boxed" : ""));
                    const QImage sheet = painted(text, boxed);
                    const QRect reach = reachOf(text);
                    const QRect ink = inkOf(text);
                    ASSERT_TRUE(reach.contains(ink));
                    int inked = 0;
                    for (int y = 0; y < sheet.height(); ++y)
                        for (int x = 0; x < sheet.width(); ++x)
                            if (sheet.pixel(x, y) != kPaper) {
                                ASSERT_TRUE(reach.contains(x, y)) << "painted at " << x << ", " << y;
                                if (sheet.pixel(x, y) == kInk) {
                                    ++inked;
                                    ASSERT_TRUE(ink.contains(x, y)) << "a glyph at " << x << ", " << y;
                                }
                            }
                    EXPECT_GT(inked, 0) << "nothing was painted";
                }
}

TEST(RulerText, TheBoxIsFilledOnlyWhenAsked)
{
    for (const bool turned : {false, true})
        for (const int pixelSize : kPixelSizes)
            for (const QString &words : kTexts) {
                const PlacedText text{kAt, words, pixelSize, turned};
                SCOPED_TRACE(testing::Message() << words.toStdString() << " at " << pixelSize << " px"
                                                << (turned ? ", turned" : ""));
                const QRect box = boxOf(text);
                const QImage boxed = painted(text, true);
                const QImage bare = painted(text);
                for (int y = 0; y < boxed.height(); ++y)
                    for (int x = 0; x < boxed.width(); ++x) {
                        const QRgb shown = boxed.pixel(x, y);
                        if (box.contains(x, y))
                            ASSERT_TRUE(shown == kBox || shown == kInk)
                                << "box left open at " << x << ", " << y;
                        else
                            ASSERT_NE(shown, kBox) << "box runs out at " << x << ", " << y;
                        ASSERT_NE(bare.pixel(x, y), kBox) << "a box nobody asked for at " << x << ", " << y;
                    }
                // The glyphs are the same over the box and without it.
                for (int y = 0; y < boxed.height(); ++y)
                    for (int x = 0; x < boxed.width(); ++x)
                        ASSERT_EQ(boxed.pixel(x, y) == kInk, bare.pixel(x, y) == kInk) << x << ", " << y;
            }
}

TEST(RulerText, AZeroOfTheRulersFontStandsInASixByTwelveBox)
{
    EXPECT_EQ(textAdvance(QStringLiteral("0")), 6);
    const QImage sheet = painted({QPoint(2, 3), QStringLiteral("0")}, true);
    int covered = 0;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            covered += sheet.pixel(x, y) == kBox || sheet.pixel(x, y) == kInk;
    EXPECT_EQ(covered, 6 * 12);
    EXPECT_EQ(sheet.pixel(2, 3), kBox);
    EXPECT_EQ(sheet.pixel(8, 3), kPaper);
    EXPECT_EQ(sheet.pixel(2, 15), kPaper);
}

TEST(RulerText, GlyphsAreUnsmoothed)
{
    for (const bool turned : {false, true})
        for (const int pixelSize : kPixelSizes)
            for (const QString &words : kTexts) {
                const PlacedText text{kAt, words, pixelSize, turned};
                const QImage sheet = painted(text);
                for (int y = 0; y < sheet.height(); ++y)
                    for (int x = 0; x < sheet.width(); ++x) {
                        const QRgb shown = sheet.pixel(x, y);
                        ASSERT_TRUE(shown == kInk || shown == kPaper)
                            << words.toStdString() << " at " << pixelSize << " px"
                            << (turned ? ", turned" : "") << ": a shade at " << x << ", " << y;
                    }
            }
}

// The ink's bounding rectangle on a sheet.
QRect inkOf(const QImage &sheet)
{
    QRect ink;
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if (sheet.pixel(x, y) == kInk)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// Turned glyphs are drawn anew, not copied, so they may differ by a pixel at the edges.
TEST(RulerText, ATurnedTextRunsDownFromItsPlaceWithItsTopToTheRight)
{
    for (const int pixelSize : kPixelSizes)
        for (const QString &words : kTexts) {
            SCOPED_TRACE(testing::Message() << words.toStdString() << " at " << pixelSize << " px");
            const PlacedText upright{kAt, words, pixelSize};
            const PlacedText turned{kAt, words, pixelSize, true};
            const QRect across = inkOf(painted(upright)).translated(-upright.at);
            const QRect down = inkOf(painted(turned)).translated(-turned.at);
            // Along the text, the upright x runs down; across it, the upright y runs left.
            EXPECT_NEAR(down.top(), across.left(), 1);
            EXPECT_NEAR(down.bottom(), across.right(), 1);
            EXPECT_NEAR(down.right(), -across.top() - 1, 1);
            EXPECT_NEAR(down.left(), -across.bottom() - 1, 1);
        }
}

// Pieces of ink on a sheet, a piece being ink pixels that touch, at a corner too.
int inkPieces(const QImage &sheet)
{
    QImage left = sheet;
    int pieces = 0;
    for (int y = 0; y < left.height(); ++y)
        for (int x = 0; x < left.width(); ++x) {
            if (left.pixel(x, y) != kInk)
                continue;
            ++pieces;
            std::vector<QPoint> piece{{x, y}};
            left.setPixel(x, y, kPaper);
            while (!piece.empty()) {
                const QPoint p = piece.back();
                piece.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint next = p + QPoint(dx, dy);
                        if (left.valid(next) && left.pixel(next) == kInk) {
                            left.setPixel(next, kPaper);
                            piece.push_back(next);
                        }
                    }
            }
        }
    return pieces;
}

// A readout text shrunk below the labels' size still reads: no letter touches the next,
// so the text shows as many pieces of ink as its letters painted one at a time.
TEST(RulerText, SmallerTextsKeepTheirLettersApart)
{
    QStringList texts{QStringLiteral("? pixels total length"), QStringLiteral("-0 mm"),
                      QStringLiteral("9 inches"), QStringLiteral("5 \"")};
    for (char first = '0'; first <= '9'; ++first) {
        QString digits;
        for (char second = '0'; second <= '9'; ++second)
            digits += QStringLiteral("%1%2-").arg(first).arg(second);
        texts << digits + QLatin1Char(first) + QStringLiteral(" pixels");
    }
    for (int pixelSize = kRulerFontPixels - 1; pixelSize >= 6; --pixelSize)
        for (const QString &words : texts) {
            // A strip of paper just long enough for the text.
            const QPoint at(2, 2);
            const QSize strip(textAdvance(words, pixelSize) + 6, 2 * pixelSize);
            int letters = 0;
            for (const QChar letter : words)
                letters += inkPieces(painted({at, letter, pixelSize}, false, strip));
            EXPECT_EQ(inkPieces(painted({at, words, pixelSize}, false, strip)), letters)
                << words.toStdString() << " at " << pixelSize << " px";
        }
}

} // namespace
