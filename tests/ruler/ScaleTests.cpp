#include "dialogs/OptionsDialog.h"
#include "ruler/URule.h"
#include "support/RulerFixture.h"

#include <functional>

namespace {

constexpr TColor kLine = 0x000000FF;       // red
constexpr TColor kBackground = 0x00FF0000; // blue
constexpr TColor kFont = 0x0000FF00;       // green
constexpr TColor kSwatchBackground = 0x00FFFFFF;

class ScaleTest : public RulerFixture
{
protected:
    // A shown ruler whose store colours equal its own; the show handler has drawn it.
    void Start(int orientation, int unit, int width, int height)
    {
        WriteIni(QStringLiteral("[Orientation]\nStartRuler=%1\nStartMes=%2\n[RulerSize]\nsizew=%3\nsizeh=%4\n"
                                "[ColorSettings]\nlinecolor=%5\nBackgroundcolor=%6\nfontcolor=%7\n")
                     .arg(orientation)
                     .arg(unit)
                     .arg(width)
                     .arg(height)
                     .arg(kLine)
                     .arg(kBackground)
                     .arg(kFont)
                     .toLatin1());
        StartRuler();
        frmRuler->imRuler->Canvas().SetTextTrace(&texts_);
    }

    // How many pixels of `colour` run from `start` in steps of `step`.
    static int Run(const QImage &face, QPoint start, QPoint step, TColor colour)
    {
        int length = 0;
        for (QPoint p = start; face.rect().contains(p) && face.pixelColor(p) == Colour(colour); p += step)
            ++length;
        return length;
    }

    // Each label was drawn; then the ruler is shut down for the next unit.
    void ExpectLabelsAndShutDown(const std::vector<TPlacedText> &labels)
    {
        for (const TPlacedText &label : labels)
            EXPECT_NE(std::find(texts_.begin(), texts_.end(), label), texts_.end())
                << label.text.toStdString();
        ShutDown();
        texts_.clear();
    }

    std::vector<TPlacedText> texts_;
};

// Pixels between two labels: 25 pixels, 10 mm, 1 inch.
int LabelPeriod(int unit)
{
    return unit == 3 ? 25 : unit == 4 ? 40 : 100;
}

struct UnitLayout {
    int unit;
    int step;
    std::vector<int> someLongTicks;
    std::vector<TPlacedText> labels;
};

// Tick length at a position along a horizontal ruler: none at 0, long under each label.
int HorizontalTick(int x, int step, int period)
{
    if (x < step || x % step != 0)
        return 0;
    return x % period == 0 ? 15 : 10;
}

TEST_F(ScaleTest, HorizontalFaceHasTicksAndLabelsForEachUnit)
{
    const UnitLayout layouts[] = {
        {3, 5, {25, 50, 275}, {{{20, 40}, "25"}, {{45, 40}, "50"}, {{295, 40}, "300"}}},
        {4, 4, {40, 80, 280}, {{{35, 40}, "1"}, {{75, 40}, "2"}, {{275, 40}, "7"}}},
        {5, 4, {100, 200}, {{{95, 40}, "1"}, {{195, 40}, "2"}, {{295, 40}, "3"}}},
    };
    for (const UnitLayout &layout : layouts) {
        SCOPED_TRACE(testing::Message() << "unit " << layout.unit);
        Start(1, layout.unit, 300, 90);
        frmRuler->DrawHorizontalScale();
        const QImage face = RulerPicture();
        const int period = LabelPeriod(layout.unit);
        for (int x = 0; x < 300; ++x) {
            ASSERT_EQ(Run(face, {x, 0}, {0, 1}, kLine), HorizontalTick(x, layout.step, period))
                << "top, x " << x;
            ASSERT_EQ(Run(face, {x, 89}, {0, -1}, kLine), HorizontalTick(x, layout.step, period))
                << "bottom, x " << x;
        }
        for (const int x : layout.someLongTicks)
            EXPECT_EQ(Run(face, {x, 0}, {0, 1}, kLine), 15) << x;
        EXPECT_EQ(texts_.size(), layout.unit == 3 ? 12u : layout.unit == 4 ? 7u : 3u);
        ExpectLabelsAndShutDown(layout.labels);
    }
}

TEST_F(ScaleTest, VerticalFaceHasTicksFromTheTopEdgeAndLabelsOnTheLongOnes)
{
    const UnitLayout layouts[] = {
        {3, 5, {25, 50, 275}, {{{40, 20}, "25"}, {{40, 45}, "50"}, {{40, 295}, "300"}}},
        {4, 4, {40, 80, 280}, {{{43, 35}, "1"}, {{43, 75}, "2"}, {{43, 275}, "7"}}},
        {5, 4, {100, 200}, {{{43, 95}, "1"}, {{43, 195}, "2"}, {{43, 295}, "3"}}},
    };
    for (const UnitLayout &layout : layouts) {
        SCOPED_TRACE(testing::Message() << "unit " << layout.unit);
        Start(2, layout.unit, 90, 300);
        frmRuler->LiveColours.BackgroundColor = kSwatchBackground;
        frmRuler->DrawVerticalScale();
        const QImage face = RulerPicture();
        const int period = LabelPeriod(layout.unit);
        for (int y = 1; y < 300; ++y) {
            const int tick = y % layout.step != 0 ? 0 : y % period == 0 ? 15 : 10;
            ASSERT_EQ(Run(face, {0, y}, {1, 0}, kLine), tick) << "left, y " << y;
            ASSERT_EQ(Run(face, {89, y}, {-1, 0}, kLine), tick == 0 ? 0 : tick - 1) << "right, y " << y;
        }
        for (const int y : layout.someLongTicks)
            EXPECT_EQ(Run(face, {0, y}, {1, 0}, kLine), 15) << y;
        // The first pair is long and drawn in the ruler's own background colour.
        EXPECT_EQ(Run(face, {0, 0}, {1, 0}, kBackground), 15);
        EXPECT_EQ(Run(face, {89, 0}, {-1, 0}, kBackground), 14);
        ExpectLabelsAndShutDown(layout.labels);
    }
}

TEST_F(ScaleTest, LabelPlacesFollowOddSizesWithTiesToEven)
{
    struct Case {
        int orientation;
        int width;
        int height;
        QPoint firstLabel;
    };
    for (const Case &c : {Case{2, 91, 300, {41, 20}}, Case{2, 89, 300, {39, 20}}, Case{1, 300, 91, {20, 40}},
                          Case{1, 300, 93, {20, 42}}}) {
        Start(c.orientation, 3, c.width, c.height);
        c.orientation == 1 ? frmRuler->DrawHorizontalScale() : frmRuler->DrawVerticalScale();
        ASSERT_FALSE(texts_.empty());
        EXPECT_EQ(texts_.front().at, c.firstLabel) << c.width << " x " << c.height;
        ShutDown();
        texts_.clear();
    }
}

TEST_F(ScaleTest, MillimetreLabelsFromFortyOnSitFurtherLeft)
{
    Start(2, 4, 90, 1596);
    frmRuler->DrawVerticalScale();
    ASSERT_EQ(texts_.size(), 40u);
    EXPECT_EQ(texts_[38], (TPlacedText{{43, 1555}, "39"}));
    EXPECT_EQ(texts_[39], (TPlacedText{{40, 1595}, "40"}));
    EXPECT_EQ(frmRuler->LabelValue, 41);
}

TEST_F(ScaleTest, LabelBeyondTheLastTickIsStillDrawn)
{
    Start(2, 3, 90, 299);
    frmRuler->DrawVerticalScale();
    const QImage face = RulerPicture();
    EXPECT_EQ(Run(face, {0, 295}, {1, 0}, kLine), 10);
    EXPECT_EQ(texts_.back(), (TPlacedText{{40, 295}, "300"}));
}

TEST_F(ScaleTest, NarrowHorizontalRulerGetsOnePassOutsideItsFace)
{
    Start(1, 3, 3, 90);
    frmRuler->DrawHorizontalScale();
    const QImage face = RulerPicture();
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(Run(face, {x, 0}, {0, 1}, kBackground), 90) << x;
    EXPECT_TRUE(texts_.empty());
}

TEST_F(ScaleTest, UnitsWithoutAScalePaintNothingAndKeepTheOrientation)
{
    for (const int unit : {0, 6}) {
        Start(2, 3, 90, 300);
        frmRuler->MeasureUnit = TMeasureUnit{unit};
        TCanvas &canvas = frmRuler->imRuler->Canvas();
        canvas.SetBrushColor(0x00123456);
        canvas.FillRect(0, 0, 90, 300);
        frmRuler->DrawScale();
        frmRuler->DrawHorizontalScale();
        frmRuler->DrawVerticalScale();
        EXPECT_EQ(Run(RulerPicture(), {0, 0}, {1, 0}, 0x00123456), 90) << unit;
        EXPECT_EQ(frmRuler->Orientation, TOrientation::Vertical);
        ShutDown();
    }
}

TEST_F(ScaleTest, OrientationRoutinesSetTheOrientationAndDrawScaleNever)
{
    Start(2, 3, 300, 300);
    frmRuler->DrawHorizontalScale();
    EXPECT_EQ(frmRuler->Orientation, TOrientation::Horizontal);
    frmRuler->Orientation = TOrientation::Vertical;
    frmRuler->DrawScale();
    EXPECT_EQ(frmRuler->Orientation, TOrientation::Vertical);
}

TEST_F(ScaleTest, HorizontalTicksFollowTheLineSwatchAndVerticalOnesTheRulersField)
{
    constexpr TColor kSwatchLine = 0x0000FFFF;
    Start(1, 3, 300, 90);
    frmRuler->LiveColours.LineColor = kSwatchLine;
    frmRuler->LiveColours.BackgroundColor = kSwatchBackground;
    frmRuler->DrawHorizontalScale();
    EXPECT_EQ(Run(RulerPicture(), {5, 0}, {0, 1}, kSwatchLine), 10);
    EXPECT_EQ(Run(RulerPicture(), {25, 0}, {0, 1}, kSwatchLine), 15);
    EXPECT_EQ(Pixel(7, 7), Colour(kSwatchBackground));

    frmRuler->SetBounds(0, 0, 90, 300);
    frmRuler->imRuler->SetBitmapSize(90, 300);
    frmRuler->DrawVerticalScale();
    const QImage face = RulerPicture();
    EXPECT_EQ(Run(face, {0, 5}, {1, 0}, kLine), 10);
    EXPECT_EQ(Run(face, {0, 0}, {1, 0}, kBackground), 15);
    EXPECT_EQ(Run(face, {89, 0}, {-1, 0}, kBackground), 14);
    EXPECT_EQ(Pixel(30, 2), Colour(kSwatchBackground));
}

// Colours of the pixels inside a text's box that differ from the fill.
std::set<QRgb> GlyphColours(const QImage &face, QRect box, TColor fill)
{
    std::set<QRgb> colours;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (face.pixelColor(x, y) != Colour(fill))
                colours.insert(face.pixel(x, y));
    return colours;
}

TEST_F(ScaleTest, DrawScaleColoursLabelsFromTheFontSwatchOthersKeepTheCanvasColour)
{
    Start(1, 3, 300, 90);
    const QRect firstLabel(20, 40, 12, 12);
    EXPECT_EQ(GlyphColours(RulerPicture(), firstLabel, kBackground), std::set<QRgb>{Colour(kFont).rgb()});

    frmRuler->imRuler->Canvas().SetFontColor(kLine);
    frmRuler->DrawHorizontalScale();
    EXPECT_EQ(GlyphColours(RulerPicture(), firstLabel, kBackground), std::set<QRgb>{Colour(kLine).rgb()});
}

} // namespace
