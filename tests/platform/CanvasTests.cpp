/*
 * Draws through TCanvas into small QImages and checks the resulting pixels, by counting a colour
 * or by comparing two whole images. The fixture starts from a white 40 x 30 image; its tests draw
 * through canvas_ and read back through Image(), which flushes the canvas first. The text
 * comparison builds its own canvases, because when each one is flushed is the very thing it
 * varies. The last tests follow the number of live font objects as handles are replaced, and the
 * byte order of TColor.
 */
#include "platform/Canvas.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor kRed = 0x000000FF;
constexpr TColor kWhite = 0x00FFFFFF;
constexpr TColor kBlack = 0;

class CanvasTest : public ::testing::Test
{
protected:
    CanvasTest() : image_(40, 30, QImage::Format_RGB32), canvas_(&image_)
    {
        // A QImage made from a size holds uninitialised pixels, so without this fill the colour
        // counts would have no known start.
        canvas_.SetBrushColor(kWhite);
        canvas_.FillRect(0, 0, 40, 30);
    }
    const QImage &Image()
    {
        canvas_.Flush();
        return image_;
    }
    // Counts exact matches only. A blended shade belongs to no colour asked for, so the text test
    // can notice one as a shortfall in its sums.
    int CountOf(TColor colour)
    {
        int count = 0;
        for (int y = 0; y < Image().height(); ++y)
            for (int x = 0; x < Image().width(); ++x)
                count += Image().pixelColor(x, y) == ToQColor(colour);
        return count;
    }

    // Must stay declared before canvas_, which is built with its address: members are built in
    // this order and destroyed in reverse.
    QImage image_;
    TCanvas canvas_;
};

TEST_F(CanvasTest, LinesStopBeforeTheirSecondPointInEveryDirection)
{
    struct Case {
        QPoint from;
        QPoint to;
        std::vector<QPoint> covered;
    };
    // The first point is covered and the second is not: (2, 3) to (6, 3) gives x 2 to 5, while the
    // way back gives 6 to 3. Equal points cover nothing.
    const Case cases[] = {
        {{2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {{6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        {{4, 0}, {4, 3}, {{4, 0}, {4, 1}, {4, 2}}},
        {{4, 3}, {4, 0}, {{4, 3}, {4, 2}, {4, 1}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{5, 5}, {5, 5}, {}},
    };
    for (const Case &c : cases) {
        canvas_.SetBrushColor(kWhite);
        canvas_.FillRect(0, 0, 40, 30);
        canvas_.SetPenColor(kRed);
        canvas_.MoveTo(c.from.x(), c.from.y());
        canvas_.LineTo(c.to.x(), c.to.y());
        // The count rules out stray red pixels and the loop below finds the expected ones, so
        // together they fix the exact set.
        EXPECT_EQ(CountOf(kRed), int(c.covered.size()));
        for (const QPoint p : c.covered)
            EXPECT_EQ(Image().pixelColor(p), ToQColor(kRed)) << p.x() << "," << p.y();
    }
}

TEST_F(CanvasTest, LinesOutsideTheBitmapAreClipped)
{
    canvas_.SetPenColor(kRed);
    // Column 45 lies wholly right of the 40 columns, so this line adds nothing.
    canvas_.MoveTo(45, 0);
    canvas_.LineTo(45, 15);
    // Unclipped it would cover x 38 to 59; only 38 and 39 are inside, which makes the count 2.
    canvas_.MoveTo(38, 29);
    canvas_.LineTo(60, 29);
    EXPECT_EQ(CountOf(kRed), 2);
}

TEST_F(CanvasTest, TextSitsOnAnOpaqueBoxUnlessTheBrushIsClear)
{
    canvas_.SetFontName(QStringLiteral("arial"));
    canvas_.SetFontSize(8);
    canvas_.SetFontColor(kBlack);
    canvas_.SetBrushColor(kRed);
    canvas_.TextOut(2, 3, QStringLiteral("0"));
    const int width = canvas_.TextWidth(QStringLiteral("0"));
    EXPECT_EQ(width, 6);
    // The box is 6 * 12 = 72 pixels, each either brush or font colour; an anti-aliased pixel would
    // make the sum too small.
    EXPECT_EQ(CountOf(kRed) + CountOf(kBlack), width * 12)
        << "the box is the text's advance by the font height";
    EXPECT_EQ(Image().pixelColor(2, 3), ToQColor(kRed));
    EXPECT_EQ(Image().pixelColor(2 + width, 3), ToQColor(kWhite));

    canvas_.SetBrushColor(kWhite);
    canvas_.FillRect(0, 0, 40, 30);
    canvas_.SetBrushStyle(TBrushStyle::bsClear);
    canvas_.TextOut(2, 3, QStringLiteral("0"));
    EXPECT_EQ(CountOf(kRed), 0);
    EXPECT_GT(CountOf(kBlack), 5);
    EXPECT_EQ(CountOf(kBlack) + CountOf(kWhite), 40 * 30) << "no anti-aliased shades";
}

// A text printed with no painter open comes from the glyphs kept from its first draw;
// with one open, the painter draws it. The pixels must not tell the two apart.
TEST(CanvasText, PrintedWithNoPainterOpenMatchesThePaintersPixels)
{
    struct Case {
        QString font;
        int points;
        TBrushStyle brush;
        QPoint at;
        QString text;
    };
    // Some texts are cut by the image's edges: one starts left of it at x -4, another above it at
    // y -3. The empty text must leave both images alike too.
    const Case cases[] = {
        {QStringLiteral("arial"), 8, TBrushStyle::bsClear, {3, 4}, QStringLiteral("1234 px")},
        {QStringLiteral("arial"), 8, TBrushStyle::bsSolid, {3, 4}, QStringLiteral("12.75 mm")},
        {QStringLiteral("arial"), 8, TBrushStyle::bsClear, {-4, 22}, QStringLiteral("Wj 0.5\"")},
        {QStringLiteral("arial"), 8, TBrushStyle::bsSolid, {60, -3}, QStringLiteral("300 px")},
        {QStringLiteral("MS Sans Serif"), 8, TBrushStyle::bsClear, {5, 8}, QStringLiteral("100")},
        {QStringLiteral("arial"), 14, TBrushStyle::bsSolid, {1, 1}, QStringLiteral("g@Q")},
        {QStringLiteral("arial"), 8, TBrushStyle::bsSolid, {4, 4}, QString()},
    };
    for (const Case &c : cases) {
        QImage printed(80, 30, QImage::Format_RGB32);
        QImage painted(80, 30, QImage::Format_RGB32);
        for (QImage *image : {&printed, &painted}) {
            TCanvas canvas(image);
            canvas.SetBrushColor(0x00336699);
            canvas.FillRect(0, 0, 80, 30);
            // Ends the fill's painting before the text for one image only; the other is not
            // flushed until both texts are drawn.
            if (image == &printed)
                canvas.Flush();
            canvas.SetFontName(c.font);
            canvas.SetFontSize(c.points);
            canvas.SetFontColor(0x00102030);
            canvas.SetBrushColor(0x00C0FFEE);
            canvas.SetBrushStyle(c.brush);
            // Twice, so the second print is from the kept glyphs.
            for (int times = 0; times < 2; ++times) {
                canvas.TextOut(c.at.x(), c.at.y(), c.text);
                if (image == &printed)
                    canvas.Flush();
            }
            canvas.Flush();
        }
        EXPECT_EQ(printed, painted) << c.font.toStdString() << " " << c.text.toStdString();
    }
}

TEST_F(CanvasTest, FontChangesReleaseATurnedFont)
{
    TLogFont turned = canvas_.FontDescription();
    // Tenths of a degree, as in a Windows LOGFONT: -900 is a quarter turn.
    turned.Escapement = -900;
    canvas_.SetFontHandle(CreateFontIndirect(turned));
    EXPECT_EQ(TFontObject::Alive(), 1);
    EXPECT_EQ(canvas_.FontDescription().Escapement, -900);
    // The count staying at 1 shows that the first font was released when the second took its
    // place; a leak would give 2.
    canvas_.SetFontHandle(CreateFontIndirect(turned));
    EXPECT_EQ(TFontObject::Alive(), 1);
    // Choosing a size gives up the handle's font and its turn. At 96 dots per inch, 8 points are 8
    // * 96 / 72 = 10.67 pixels, hence the height of -11.
    canvas_.SetFontSize(8);
    EXPECT_EQ(TFontObject::Alive(), 0);
    EXPECT_EQ(canvas_.FontDescription().Escapement, 0);
    EXPECT_EQ(canvas_.FontDescription().Height, -11);
}

TEST(Colour, LowByteIsRedAndTheTopByteIsIgnored)
{
    EXPECT_EQ(ToQColor(0x00404000), QColor(0, 64, 64));
    // From the low byte up: 0x40 is red 64, 0x80 green 128, 0x80 blue 128, and the 0xFF on top is
    // dropped. The way back gives 0x808040, which is 8421440.
    EXPECT_EQ(ToQColor(static_cast<TColor>(0xFF808040u)), QColor(64, 128, 128));
    EXPECT_EQ(FromQColor(QColor(64, 128, 128)), 8421440);
}

} // namespace
