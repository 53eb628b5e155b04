// The ruler's face as the window shows it: the fill, the ticks, the labels and their colours.
#include "core/ScaleUnit.h"
#include "ruler/Face.h"
#include "settings/Colour.h"
#include "support/RulerFixture.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <set>

namespace {

const QColor kLine(255, 0, 0);       // red
const QColor kBackground(0, 0, 255); // blue
const QColor kFont(0, 255, 0);       // green
const QColor kSwatchBackground(255, 255, 255);
const QColor kSwatchLine(255, 255, 0);
const QColor kSwatchFont(255, 0, 255);

class ScaleTest : public RulerFixture
{
protected:
    // A shown ruler with its colours as loaded.
    void Start(Orientation orientation, Unit unit, int width, int height)
    {
        writeIni(QStringLiteral("[Orientation]\nStartRuler=%1\nStartMes=%2\n[RulerSize]\nsizew=%3\nsizeh=%4\n"
                                "[ColorSettings]\nlinecolor=%5\nBackgroundcolor=%6\nfontcolor=%7\n")
                     .arg(static_cast<int>(orientation))
                     .arg(static_cast<int>(unit))
                     .arg(width)
                     .arg(height)
                     .arg(storedColour(kLine))
                     .arg(storedColour(kBackground))
                     .arg(storedColour(kFont))
                     .toLatin1());
        startRuler();
        // Any size the face may be drawn at, also one a settings file cannot give; the
        // window holds to the size it is given.
        ruler().setFixedSize(width, height);
        ASSERT_EQ(ruler().size(), QSize(width, height));
    }

    std::vector<PlacedText> rulerLabels()
    {
        return faceLabels(ruler().size(), 1.0, model().orientation, *scaleUnitOf(model().unit));
    }

    // How many pixels of `colour` run from `start` in steps of `step`.
    static int run(const QImage &face, QPoint start, QPoint step, QColor colour)
    {
        int length = 0;
        for (QPoint p = start; face.rect().contains(p) && face.pixelColor(p) == colour; p += step)
            ++length;
        return length;
    }

    // Each label stands on the face over its box of the fill, in the font colour, as far
    // as the face reaches; nothing else is in the font colour.
    static void expectLabelsShown(const QImage &face, const std::vector<PlacedText> &labels, QColor font,
                                  QColor fill)
    {
        for (const PlacedText &label : labels) {
            const QFontMetrics metrics(rulerFont(label.pixelSize));
            const QRect box = QRect(label.at, QSize(textAdvance(label.text), metrics.height())) & face.rect();
            QImage alone(face.size(), QImage::Format_RGB32);
            alone.fill(fill);
            QPainter painter(&alone);
            paintText(painter, label, font, fill);
            painter.end();
            EXPECT_EQ(face.copy(box), alone.copy(box)) << "label " << label.text.toStdString();
        }
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                if (face.pixelColor(x, y) == font) {
                    ASSERT_TRUE(std::any_of(
                        labels.begin(), labels.end(),
                        [x, y](const PlacedText &label) { return reachOf(label).contains(x, y); }))
                        << "font colour outside every label at " << x << ", " << y;
                }
    }
};

struct UnitLayout {
    Unit unit;
    // Pixels between two ticks, and between two labels: 25 pixels, 10 mm, 1 inch.
    int step;
    int period;
    std::vector<int> someLongTicks;
    size_t labelCount;
    std::vector<PlacedText> someLabels;
};

// Tick length at a position along a horizontal ruler: none at 0, long under each label.
int horizontalTick(int x, int step, int period)
{
    if (x < step || x % step != 0)
        return 0;
    return x % period == 0 ? 15 : 10;
}

bool has(const std::vector<PlacedText> &labels, const PlacedText &label)
{
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

TEST_F(ScaleTest, HorizontalFaceHasTicksAndLabelsForEachUnit)
{
    const UnitLayout layouts[] = {
        {Unit::Pixels, 5, 25, {25, 50, 275}, 12, {{{20, 40}, "25"}, {{45, 40}, "50"}, {{295, 40}, "300"}}},
        {Unit::Millimetres, 4, 40, {40, 80, 280}, 7, {{{35, 40}, "1"}, {{75, 40}, "2"}, {{275, 40}, "7"}}},
        {Unit::Inches, 4, 100, {100, 200}, 3, {{{95, 40}, "1"}, {{195, 40}, "2"}, {{295, 40}, "3"}}},
    };
    for (const UnitLayout &layout : layouts) {
        SCOPED_TRACE(testing::Message() << "unit " << static_cast<int>(layout.unit));
        Start(Orientation::Horizontal, layout.unit, 300, 90);
        const QImage face = rulerPicture();
        const int period = layout.period;
        for (int x = 0; x < 300; ++x) {
            ASSERT_EQ(run(face, {x, 0}, {0, 1}, kLine), horizontalTick(x, layout.step, period))
                << "top, x " << x;
            ASSERT_EQ(run(face, {x, 89}, {0, -1}, kLine), horizontalTick(x, layout.step, period))
                << "bottom, x " << x;
        }
        for (const int x : layout.someLongTicks)
            EXPECT_EQ(run(face, {x, 0}, {0, 1}, kLine), 15) << x;
        const auto labels = rulerLabels();
        EXPECT_EQ(labels.size(), layout.labelCount);
        for (const PlacedText &label : layout.someLabels)
            EXPECT_TRUE(has(labels, label)) << label.text.toStdString();
        expectLabelsShown(face, labels, kFont, kBackground);
        shutDown();
    }
}

TEST_F(ScaleTest, VerticalFaceHasTicksFromTheTopEdgeAndLabelsOnTheLongOnes)
{
    const UnitLayout layouts[] = {
        {Unit::Pixels, 5, 25, {25, 50, 275}, 12, {{{40, 20}, "25"}, {{40, 45}, "50"}, {{40, 295}, "300"}}},
        {Unit::Millimetres, 4, 40, {40, 80, 280}, 7, {{{43, 35}, "1"}, {{43, 75}, "2"}, {{43, 275}, "7"}}},
        {Unit::Inches, 4, 100, {100, 200}, 3, {{{43, 95}, "1"}, {{43, 195}, "2"}, {{43, 295}, "3"}}},
    };
    for (const UnitLayout &layout : layouts) {
        SCOPED_TRACE(testing::Message() << "unit " << static_cast<int>(layout.unit));
        Start(Orientation::Vertical, layout.unit, 90, 300);
        // A fill of its own, so the first tick pair shows in the loaded background.
        model().live.backgroundColour = kSwatchBackground;
        ruler().redrawFace();
        const QImage face = rulerPicture();
        const int period = layout.period;
        for (int y = 1; y < 300; ++y) {
            const int tick = y % layout.step != 0 ? 0 : y % period == 0 ? 15 : 10;
            ASSERT_EQ(run(face, {0, y}, {1, 0}, kLine), tick) << "left, y " << y;
            ASSERT_EQ(run(face, {89, y}, {-1, 0}, kLine), tick == 0 ? 0 : tick - 1) << "right, y " << y;
        }
        for (const int y : layout.someLongTicks)
            EXPECT_EQ(run(face, {0, y}, {1, 0}, kLine), 15) << y;
        // The first pair is long and drawn in the ruler's own background colour.
        EXPECT_EQ(run(face, {0, 0}, {1, 0}, kBackground), 15);
        EXPECT_EQ(run(face, {89, 0}, {-1, 0}, kBackground), 14);
        const auto labels = rulerLabels();
        EXPECT_EQ(labels.size(), layout.labelCount);
        for (const PlacedText &label : layout.someLabels)
            EXPECT_TRUE(has(labels, label)) << label.text.toStdString();
        expectLabelsShown(face, labels, kFont, kSwatchBackground);
        shutDown();
    }
}

TEST_F(ScaleTest, LabelPlacesFollowOddSizesWithTiesToEven)
{
    struct Case {
        Orientation orientation;
        int width;
        int height;
        QPoint firstLabel;
    };
    const Case cases[] = {
        {Orientation::Vertical, 91, 300, {41, 20}},
        {Orientation::Vertical, 89, 300, {39, 20}},
        {Orientation::Horizontal, 300, 91, {20, 40}},
        {Orientation::Horizontal, 300, 93, {20, 42}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Start(c.orientation, Unit::Pixels, c.width, c.height);
        const auto labels = rulerLabels();
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.front().at, c.firstLabel);
        expectLabelsShown(rulerPicture(), labels, kFont, kBackground);
        shutDown();
    }
}

TEST_F(ScaleTest, MillimetreLabelsFromFortyOnSitFurtherLeft)
{
    Start(Orientation::Vertical, Unit::Millimetres, 90, 1596);
    const auto labels = rulerLabels();
    ASSERT_EQ(labels.size(), 40u);
    EXPECT_EQ(labels[38], (PlacedText{{43, 1555}, "39"}));
    EXPECT_EQ(labels[39], (PlacedText{{40, 1595}, "40"}));
    expectLabelsShown(rulerPicture(), labels, kFont, kBackground);
}

TEST_F(ScaleTest, LabelBeyondTheLastTickIsStillDrawn)
{
    Start(Orientation::Vertical, Unit::Pixels, 90, 299);
    const QImage face = rulerPicture();
    EXPECT_EQ(run(face, {0, 295}, {1, 0}, kLine), 10);
    const auto labels = rulerLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back(), (PlacedText{{40, 295}, "300"}));
    expectLabelsShown(face, labels, kFont, kBackground);
    // The top of its digits shows on the last rows.
    int ink = 0;
    for (int y = 295; y < 299; ++y)
        for (int x = 40; x < 60; ++x)
            ink += face.pixelColor(x, y) == kFont;
    EXPECT_GT(ink, 0);
}

// On a ruler too low for them to pass each other, the labels' boxes cut the long ticks.
TEST_F(ScaleTest, LabelBoxesCoverTheTicksOnALowRuler)
{
    Start(Orientation::Horizontal, Unit::Pixels, 300, 30);
    const QImage face = rulerPicture();
    const auto labels = rulerLabels();
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), (PlacedText{{20, 10}, "25"}));
    expectLabelsShown(face, labels, kFont, kBackground);
    for (const int x : {25, 50, 100}) {
        EXPECT_EQ(run(face, {x, 0}, {0, 1}, kLine), 10) << x;
        EXPECT_EQ(run(face, {x, 29}, {0, -1}, kLine), 30 - 22) << x;
    }
}

TEST_F(ScaleTest, NarrowHorizontalRulerIsAllFill)
{
    Start(Orientation::Horizontal, Unit::Pixels, 3, 90);
    const QImage face = rulerPicture();
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(run(face, {x, 0}, {0, 1}, kBackground), 90) << x;
    EXPECT_TRUE(rulerLabels().empty());
}

// Without a scale the whole window shows the loaded background, whatever is on show.
TEST_F(ScaleTest, WithoutAScaleTheFaceIsTheLoadedBackground)
{
    struct Case {
        int orientation;
        int unit;
    };
    for (const Case c : {Case{2, 0}, Case{2, 6}, Case{0, 3}, Case{3, 4}}) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << ", unit " << c.unit);
        Start(Orientation::Vertical, Unit::Pixels, 90, 300);
        model().orientation = Orientation{c.orientation};
        model().unit = Unit{c.unit};
        model().live = {kSwatchLine, kSwatchBackground, kSwatchFont, false, kFullOpacity};
        ruler().redrawFace();
        QImage face = rulerPicture();
        for (int y = 0; y < face.height(); ++y)
            ASSERT_EQ(run(face, {0, y}, {1, 0}, kBackground), face.width()) << "row " << y;
        // Once Options' OK has applied the colours, the loaded background is the live one.
        model().coloursApplied = true;
        ruler().redrawFace();
        face = rulerPicture();
        for (int y = 0; y < face.height(); ++y)
            ASSERT_EQ(run(face, {0, y}, {1, 0}, kSwatchBackground), face.width()) << "row " << y;
        shutDown();
    }
}

TEST(FaceColours, EachPartTakesItsColourFromTheLiveOrTheLoadedOnes)
{
    const QColor kLoadedLine(1, 0, 0), kLoadedBackground(2, 0, 0), kLoadedFont(3, 0, 0);
    const QColor kLiveLine(11, 0, 0), kLiveBackground(12, 0, 0), kLiveFont(13, 0, 0);
    struct Case {
        Orientation orientation;
        Unit unit;
        bool applied;
        FaceColours colours;
    };
    const Case cases[] = {
        // Horizontal ticks all in the live line colour.
        {Orientation::Horizontal, Unit::Pixels, false, {kLiveBackground, kLiveLine, kLiveLine, kLiveFont}},
        {Orientation::Horizontal, Unit::Inches, true, {kLiveBackground, kLiveLine, kLiveLine, kLiveFont}},
        // Vertical ticks in the loaded line colour, the first pair in the loaded background,
        // which follows the live one once colours were applied.
        {Orientation::Vertical,
         Unit::Millimetres,
         false,
         {kLiveBackground, kLoadedBackground, kLoadedLine, kLiveFont}},
        {Orientation::Vertical,
         Unit::Pixels,
         true,
         {kLiveBackground, kLiveBackground, kLoadedLine, kLiveFont}},
        // Without a scale only the fill counts: the loaded background.
        {Orientation::Vertical, Unit{6}, false, {kLoadedBackground, {}, {}, {}}},
        {Orientation{0}, Unit::Pixels, true, {kLiveBackground, {}, {}, {}}},
    };
    for (const Case &c : cases) {
        RulerModel model;
        model.orientation = c.orientation;
        model.unit = c.unit;
        model.loaded = {kLoadedLine, kLoadedBackground, kLoadedFont, false, kFullOpacity};
        model.live = {kLiveLine, kLiveBackground, kLiveFont, false, kFullOpacity};
        model.coloursApplied = c.applied;
        const FaceColours colours = faceColoursOf(model);
        SCOPED_TRACE(testing::Message() << "orientation " << static_cast<int>(c.orientation) << ", unit "
                                        << static_cast<int>(c.unit) << (c.applied ? ", applied" : ""));
        EXPECT_EQ(colours.fill, c.colours.fill);
        if (!hasScale(c.orientation, c.unit))
            continue;
        EXPECT_EQ(colours.firstTick, c.colours.firstTick);
        EXPECT_EQ(colours.tick, c.colours.tick);
        EXPECT_EQ(colours.label, c.colours.label);
    }
}

// Colours of the pixels inside a rectangle that differ from the fill.
std::set<QRgb> coloursIn(const QImage &face, QRect box, QColor fill)
{
    std::set<QRgb> colours;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (face.pixelColor(x, y) != fill)
                colours.insert(face.pixel(x, y));
    return colours;
}

// Colours chosen in Options show on the face as soon as it is drawn again, labels too.
TEST_F(ScaleTest, ChosenColoursShowOnTheFaceAtOnce)
{
    struct Case {
        Orientation orientation;
        bool applied;
        // The ticks, and the first pair with how far it runs along the top row from the left.
        QColor tick;
        QColor firstTick;
        int firstRun;
    };
    const Case cases[] = {
        // Horizontal ticks start a step in, all alike.
        {Orientation::Horizontal, false, kSwatchLine, kSwatchLine, 10},
        {Orientation::Vertical, false, kLine, kBackground, 15},
        // The applied background is the fill too, so the first pair merges into the top row.
        {Orientation::Vertical, true, kLine, kSwatchBackground, 90},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "orientation " << static_cast<int>(c.orientation) << (c.applied ? ", applied" : ""));
        const bool horizontal = c.orientation == Orientation::Horizontal;
        horizontal ? Start(c.orientation, Unit::Pixels, 300, 90)
                   : Start(c.orientation, Unit::Pixels, 90, 300);
        model().live = {kSwatchLine, kSwatchBackground, kSwatchFont, false, kFullOpacity};
        model().coloursApplied = c.applied;
        ruler().redrawFace();
        const QImage face = rulerPicture();
        const QPoint along = horizontal ? QPoint(1, 0) : QPoint(0, 1);
        const QPoint across = along.transposed();
        EXPECT_EQ(run(face, along * 5, across, c.tick), 10);
        EXPECT_EQ(run(face, along * 25, across, c.tick), 15);
        if (horizontal)
            EXPECT_EQ(run(face, {5, 89}, {0, -1}, c.firstTick), c.firstRun);
        else
            EXPECT_EQ(run(face, {0, 0}, {1, 0}, c.firstTick), c.firstRun);
        EXPECT_EQ(pixel(30, 30), kSwatchBackground);
        const auto labels = rulerLabels();
        for (const PlacedText &label : labels)
            EXPECT_EQ(coloursIn(face, QRect(label.at, QSize(textAdvance(label.text), 12)) & face.rect(),
                                kSwatchBackground),
                      std::set<QRgb>{kSwatchFont.rgb()})
                << label.text.toStdString();
        expectLabelsShown(face, labels, kSwatchFont, kSwatchBackground);
        shutDown();
    }
}

} // namespace
