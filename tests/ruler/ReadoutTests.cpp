/*
 * Checks the readout, the pointer's position and the ruler's total length, at three levels. The
 * text functions are called with plain numbers; layOutReadout is called with faces and logos but
 * no window, and its result is measured with inkOf; the ReadoutTest fixture runs a real ruler.
 * There the pointer is set, tick makes the ruler read it, paint lets the window draw and count its
 * paints, and the picture is compared with the bare face plus the expected texts. That face has to
 * be taken before a readout shows, or the comparison would paint the texts twice.
 */
#include "platform/PointerTimer.h"
#include "ruler/Face.h"
#include "ruler/Readout.h"
#include "ruler/ReadoutText.h"
#include "support/RulerFixture.h"
#include "support/Spies.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Unit codes 3, 4 and 5 are pixels, millimetres and inches; orientation 1 is horizontal and 2
// vertical. An empty distance stands for a pointer whose position is unknown.
struct TextCase {
    std::optional<int> distance;
    int unit;
    int orientation;
    const char *text;
};

TEST(ReadoutText, PositionGoesToTheNearestUnitWithTiesToEven)
{
    // The scale is 4 pixels to the millimetre and 100 to the inch. Ties show the rounding: 2 px is
    // 0.5 mm and gives 0, 6 px is 1.5 and gives 2, 10 px is 2.5 and gives 2 again. A small
    // negative reads "0 mm", without a minus sign. A vertical ruler writes inches as a quote mark.
    const TextCase cases[] = {
        {-12, 3, 1, "-12 pixels"},
        {300, 3, 2, "300 pixels"},
        {2, 4, 1, "0 mm"},
        {6, 4, 1, "2 mm"},
        {10, 4, 2, "2 mm"},
        {-2, 4, 1, "0 mm"},
        {-6, 4, 1, "-2 mm"},
        {301, 4, 1, "75 mm"},
        {302, 4, 1, "76 mm"},
        {50, 5, 1, "0 inches"},
        {150, 5, 1, "2 inches"},
        {150, 5, 2, "2 \""},
        {250, 5, 2, "2 \""},
        {-150, 5, 2, "-2 \""},
        {std::nullopt, 3, 1, "? pixels"},
        {std::nullopt, 4, 2, "? mm"},
        {std::nullopt, 5, 2, "? \""},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(positionText(c.distance, Unit{c.unit}, Orientation{c.orientation}, false),
                  QString::fromLatin1(c.text))
            << c.distance.value_or(-1) << " px in unit " << c.unit;
}

TEST(ReadoutText, TotalLengthTruncates)
{
    // 302 px is 75.5 mm: the total cuts it to 75, where the position text above rounds the same
    // 302 to 76. So 99 px gives 0 inches, not 1.
    EXPECT_EQ(totalText(302, Unit::Pixels, false), QStringLiteral("302 pixels total length"));
    EXPECT_EQ(totalText(302, Unit::Millimetres, false), QStringLiteral("75 mm total length"));
    EXPECT_EQ(totalText(302, Unit::Inches, false), QStringLiteral("3 inches total length"));
    EXPECT_EQ(totalText(99, Unit::Inches, false), QStringLiteral("0 inches total length"));
}

// With decimals millimetres and inches read to two places, position and total alike;
// pixels, a code no scale knows and an unknown distance read as without.
TEST(ReadoutText, DecimalsReadMillimetresAndInchesToTwoPlaces)
{
    // Quarters of a millimetre and hundredths of an inch fit two places exactly, so nothing is
    // rounded: 277 / 4 = 69.25 and 7 / 100 = 0.07. Trailing zeros stay, as in "0.50 mm". Code 9
    // has no scale and gives the bare number.
    const TextCase positions[] = {
        {277, 4, 1, "69.25 mm"},      {277, 4, 2, "69.25 mm"},      {2, 4, 1, "0.50 mm"},
        {-1, 4, 1, "-0.25 mm"},       {0, 4, 1, "0.00 mm"},         {150, 5, 1, "1.50 inches"},
        {150, 5, 2, "1.50 \""},       {7, 5, 1, "0.07 inches"},     {-250, 5, 2, "-2.50 \""},
        {1209, 5, 1, "12.09 inches"}, {277, 3, 1, "277 pixels"},    {-12, 3, 2, "-12 pixels"},
        {277, 9, 1, "277"},           {std::nullopt, 4, 1, "? mm"},
    };
    for (const TextCase &c : positions)
        EXPECT_EQ(positionText(c.distance, Unit{c.unit}, Orientation{c.orientation}, true),
                  QString::fromLatin1(c.text))
            << c.distance.value_or(-1) << " px in unit " << c.unit;
    // With decimals the total keeps the half millimetre that it drops without them.
    EXPECT_EQ(totalText(302, Unit::Millimetres, true), QStringLiteral("75.50 mm total length"));
    EXPECT_EQ(totalText(150, Unit::Inches, true), QStringLiteral("1.50 inches total length"));
    EXPECT_EQ(totalText(302, Unit::Pixels, true), QStringLiteral("302 pixels total length"));
}

TEST(ReadoutText, HorizontalPlacementCentresFrom176PixelsOn)
{
    // Up to 175 pixels the text stands 2 pixels from the right end, 175 - 49 - 2 = 124; from 176
    // on it is centred, (176 - 49) / 2 = 63 in whole numbers.
    EXPECT_EQ(horizontalReadoutLeft(175, 49), 175 - 49 - 2);
    EXPECT_EQ(horizontalReadoutLeft(176, 49), 63);
    EXPECT_EQ(horizontalReadoutLeft(300, 49), 125);
    EXPECT_EQ(horizontalReadoutTop(90), 20);
    EXPECT_EQ(horizontalReadoutTop(94), 22);
    // A text wider than the ruler gets a negative left, (40 - 55) / 2 = -7. Bringing it back onto
    // the face is left to the layout.
    EXPECT_EQ(verticalReadoutLeft(40, 55), -7);
    EXPECT_EQ(verticalReadoutLeft(90, 55), 17);
}

TEST(ReadoutText, ShiftIntoSpanMovesOnlyATextThatRunsOut)
{
    struct Case {
        int first, length, start, end, shift;
    };
    // The end is exclusive: 50 + 50 reaches 100 and stays, 60 + 50 overshoots by 10 and moves back
    // by 10. A text longer than its span is put at the start, so that only its tail runs out: 55
    // pixels in [57, 107) go from 50 to 57.
    const Case cases[] = {
        {10, 50, 0, 100, 0},   {50, 50, 0, 100, 0},  {60, 50, 0, 100, -10},
        {20, 30, 57, 107, 37}, {50, 55, 57, 107, 7}, {-7, 55, 0, 40, 7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(shiftIntoSpan(c.first, c.length, c.start, c.end), c.shift)
            << c.first << " + " << c.length << " in [" << c.start << ", " << c.end << ")";
}

// The logos as the window places them; only the one of the ruler's orientation shows.
const QRect kHorizontalLogo(3, 16, 54, 25);
// QRect's right and bottom are the last column and row inside it, so the horizontal logo ends at
// column 56 and row 40. Checks below build on these two figures.
const QRect kVerticalLogo(15, 17, 24, 54);

// What a readout text that moves keeps clear of on a face: the long ticks along both long
// edges, the labels, a pixel round the logo and the other text.
QList<QRect> taken(QSize face, qreal scale, Orientation orientation, Unit unit, const PlacedText &other)
{
    const bool horizontal = orientation == Orientation::Horizontal;
    const QRect logo = horizontal ? kHorizontalLogo : kVerticalLogo;
    // The extra pixel round the logo is a gap that a moved text has to leave; without it this
    // search would find places that the layout does not use.
    QList<QRect> taken{logo.adjusted(-1, -1, 1, 1), reachOf(other)};
    if (horizontal)
        taken << QRect(0, 0, face.width(), kLongTick)
              << QRect(0, face.height() - kLongTick, face.width(), kLongTick);
    else
        taken << QRect(0, 0, kLongTick, face.height())
              << QRect(face.width() - kLongTick, 0, kLongTick, face.height());
    // Needs a unit that has a scale, since the result of scaleUnitOf is dereferenced; the tests
    // pass only 3, 4 and 5.
    for (const PlacedText &label : faceLabels(face, scale, orientation, *scaleUnitOf(unit)))
        taken << reachOf(label);
    return taken;
}

// Whether the text at the labels' size fits anywhere on the face clear of `taken`: every
// place is tried.
bool fitsSomewhereAtTheLabelsSize(const PlacedText &text, QSize face, const QList<QRect> &taken)
{
    const QRect ink = inkOf({QPoint(), text.text, kRulerFontPixels, text.turned});
    // The bounds keep the ink, not the text's origin, on the face. With ink from row 2 to row 10
    // on a face 60 high, y runs from -2 to 49, which puts the ink on rows 0 to 59. Ink larger than
    // the face gives no round at all, and so false.
    for (int y = -ink.top(); y + ink.bottom() < face.height(); ++y)
        for (int x = -ink.left(); x + ink.right() < face.width(); ++x) {
            const QRect placed = ink.translated(x, y);
            if (std::none_of(taken.begin(), taken.end(),
                             [&](const QRect &t) { return t.intersects(placed); }))
                return true;
        }
    return false;
}

struct ShortRuler {
    int orientation;
    QSize face;
    qreal scale;
};

// On short rulers each text that does not fit where it stands moves at the labels' size to
// a free place, and shrinks only where there is none; it stays whole on the face, off the
// logo and the labels, apart from the other text.
TEST(ReadoutLayout, ATextThatDoesNotFitMovesAtTheLabelsSizeAndShrinksOnlyWhereNoPlaceIsFree)
{
    const ShortRuler rulers[] = {
        {1, {107, 60}, 1},   {1, {107, 90}, 1},   {1, {107, 120}, 1}, {1, {107, 150}, 1}, {1, {130, 90}, 1},
        {1, {150, 1209}, 1}, {1, {107, 90}, 2},   {1, {107, 150}, 2}, {2, {60, 150}, 1},  {2, {70, 150}, 1},
        {2, {90, 150}, 1},   {2, {1209, 150}, 1}, {2, {90, 150}, 2},  {2, {60, 400}, 1},
    };
    const std::optional<int> distances[] = {std::nullopt, 7, 889, 1203, -12345};
    // Count the texts that moved or shrank, so that the test cannot pass merely because no
    // combination brought up either case.
    int moved = 0;
    int shrunk = 0;
    for (const ShortRuler &ruler : rulers)
        for (const int unitCode : {3, 4, 5})
            for (const bool decimals : {false, true})
                for (const std::optional<int> distance : distances) {
                    const Orientation orientation{ruler.orientation};
                    const Unit unit{unitCode};
                    const bool horizontal = orientation == Orientation::Horizontal;
                    const QRect logo = horizontal ? kHorizontalLogo : kVerticalLogo;
                    const QSize face = ruler.face;
                    // The face is in Qt pixels but the length in device pixels: a face 107 wide at
                    // scale 2 is 214 long.
                    const int length = qRound((horizontal ? face.width() : face.height()) * ruler.scale);
                    const Readout readout = layOutReadout(face, ruler.scale, orientation, unit, decimals,
                                                          distance, length, {logo});
                    SCOPED_TRACE(testing::Message()
                                 << face.width() << " x " << face.height() << " at scale " << ruler.scale
                                 << ": " << readout.position.text.toStdString() << ", "
                                 << readout.total.text.toStdString());
                    const std::vector<PlacedText> labels =
                        faceLabels(face, ruler.scale, orientation, *scaleUnitOf(unit));
                    // Takes the two texts in turn, each checked against the other.
                    for (const auto &[text, other] : {std::pair(readout.position, readout.total),
                                                      std::pair(readout.total, readout.position)}) {
                        const QRect ink = inkOf(text);
                        EXPECT_TRUE(QRect(QPoint(), face).contains(ink))
                            << text.text.toStdString() << " runs off";
                        EXPECT_FALSE(ink.intersects(logo)) << text.text.toStdString() << " is under the logo";
                        EXPECT_FALSE(ink.intersects(inkOf(other)))
                            << text.text.toStdString() << " meets the other";
                        for (const PlacedText &label : labels)
                            EXPECT_FALSE(ink.intersects(inkOf(label)))
                                << text.text.toStdString() << " meets the label " << label.text.toStdString();
                        // Shrinking is allowed only as a last resort, so for a smaller text the
                        // full search has to find no free place at the labels' size.
                        if (text.pixelSize < kRulerFontPixels) {
                            ++shrunk;
                            EXPECT_FALSE(fitsSomewhereAtTheLabelsSize(
                                text, face, taken(face, ruler.scale, orientation, unit, other)))
                                << text.text.toStdString() << " shrank where a place was free";
                        }
                    }
                    // Counts a horizontal position text that kept the labels' size but left its
                    // usual row. Vertical rulers are left out because the row compared with is
                    // that of a horizontal one.
                    moved += horizontal && readout.position.pixelSize == kRulerFontPixels &&
                             readout.position.at.y() != horizontalReadoutTop(face.height());
                }
    EXPECT_GT(moved, 0) << "no text moved";
    EXPECT_GT(shrunk, 0) << "no text shrank";
}

// Where even the smallest size is too long, the text starts at the face's edge, so that
// its number shows whole and its letters stay apart.
TEST(ReadoutLayout, ATextTooLongEvenShrunkShowsItsNumberFromTheEdge)
{
    struct Case {
        int orientation;
        QSize face;
        int distance;
        const char *number;
    };
    // The last case is one above the smallest int. On its face, 107 wide, the text starts at
    // column 58, past the logo's last column 56 and a free one, which leaves 49 columns for the
    // number.
    const Case cases[] = {
        {2, {30, 150}, 889, "889"},
        {2, {40, 400}, -1203, "-1203"},
        {2, {30, 1209}, -12345, "-12345"},
        {1, {107, 90}, -2147483647, "-2147483647"},
    };
    for (const Case &c : cases) {
        const Orientation orientation{c.orientation};
        const bool horizontal = orientation == Orientation::Horizontal;
        const Readout readout = layOutReadout(c.face, 1, orientation, Unit::Pixels, false, c.distance,
                                              horizontal ? c.face.width() : c.face.height(),
                                              {horizontal ? kHorizontalLogo : kVerticalLogo});
        const PlacedText &position = readout.position;
        SCOPED_TRACE(position.text.toStdString());
        EXPECT_LT(position.pixelSize, kRulerFontPixels);
        // At the face's edge, or a pixel clear of the logo on a horizontal ruler.
        EXPECT_EQ(inkOf(position).left(), horizontal ? kHorizontalLogo.right() + 2 : 0);
        // The text begins with its number, so measuring the number alone at the same place and
        // size tells where its digits stand, whatever happens to the letters after it.
        const QRect number = inkOf({position.at, QLatin1String(c.number), position.pixelSize});
        EXPECT_TRUE(QRect(QPoint(), c.face).contains(number));
    }
}

class ReadoutTest : public RulerFixture
{
protected:
    void Start(const QByteArray &ini)
    {
        // The old counter was made for the ruler of the run before, so it goes before a new ruler
        // starts.
        counter_.reset();
        startRuler(ini);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ruler()));
        paint();
        // Made only after the first paints have been worked off, so it starts from zero for the
        // test.
        counter_ = std::make_unique<PaintCounter>(&ruler());
    }
    // The readout after a tick of the poll.
    const std::optional<Readout> &tick()
    {
        // Reads the pointer at once instead of waiting for the timer, so a test decides when a
        // reading takes place.
        ruler().followPointer();
        return ruler().shownReadout();
    }
    // Lets the window paint what it has to; returns how many times it painted.
    int paint()
    {
        // Start calls this before there is a counter; the events run all the same and the result
        // is 0.
        const int before = counter_ ? counter_->paints : 0;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return counter_ ? counter_->paints - before : 0;
    }
    // The face with the readout's texts painted over it in the font colour, boxless.
    QImage withReadout(QImage face)
    {
        const std::optional<Readout> &readout = ruler().shownReadout();
        if (!readout)
            return face;
        QPainter painter(&face);
        paintText(painter, readout->position, model().live.fontColour);
        paintText(painter, readout->total, model().live.fontColour);
        return face;
    }

    std::unique_ptr<PaintCounter> counter_;
};

TEST_F(ReadoutTest, HorizontalRulerPrintsPositionAndTotal)
{
    Start("[Position]\nPositionX=100\nPositionY=100\n[ColorSettings]\nfontcolor=255\n");
    // With the pointer at x = 88 and the ruler at x = 100 the distance is -12. The picture of the
    // bare face has to come before the tick that shows it.
    const QImage face = rulerPicture();
    setPointer({88, 500});
    const auto &readout = tick();
    ASSERT_TRUE(readout);
    const int width = textAdvance(QStringLiteral("-12 pixels"));
    EXPECT_EQ(readout->position, (PlacedText{{(300 - width) / 2, 20}, "-12 pixels"}));
    EXPECT_EQ(readout->total, (PlacedText{{100, 55}, "300 pixels total length"}));
    EXPECT_GT(paint(), 0);
    const QImage shown = rulerPicture();
    EXPECT_EQ(shown, withReadout(face));
    // Guards the comparison above, which would also hold if neither side had drawn a text.
    EXPECT_NE(shown, face);
}

TEST_F(ReadoutTest, APointerOutOfSightReadsAsAQuestionMarkBesideTheTotalUntilSeenAgain)
{
    Start("[Position]\nPositionX=100\nPositionY=100\n");
    const QImage face = rulerPicture();
    setPointer({188, 500});
    ASSERT_TRUE(tick());
    paint();
    const QImage seen = rulerPicture();
    hidePointer();
    const auto &readout = tick();
    ASSERT_TRUE(readout);
    EXPECT_EQ(readout->position.text.toStdString(), "? pixels");
    EXPECT_EQ(readout->total.text.toStdString(), "300 pixels total length");
    EXPECT_GT(paint(), 0);
    const QImage hidden = rulerPicture();
    // Built from the bare face, so a remnant of "88 pixels" under the question mark would show as
    // a difference.
    EXPECT_EQ(hidden, withReadout(face));
    EXPECT_NE(hidden, seen);
    setPointer({188, 500});
    ASSERT_TRUE(tick());
    EXPECT_EQ(ruler().shownReadout()->position.text.toStdString(), "88 pixels");
    paint();
    EXPECT_EQ(rulerPicture(), seen);
}

TEST_F(ReadoutTest, NarrowHorizontalRulerRightAlignsThePosition)
{
    Start("[RulerSize]\nsizew=175\nsizeh=94\n[Orientation]\nStartMes=4\n");
    const QImage face = rulerPicture();
    setPointer({ruler().x() + 40, 0});
    const auto &readout = tick();
    ASSERT_TRUE(readout);
    const int width = textAdvance(QStringLiteral("10 mm"));
    // At 175 wide the position stands 2 pixels from the right end, and the 4 extra pixels of
    // height lower it from 20 to 22. The pointer 40 pixels along reads 10 mm.
    EXPECT_EQ(readout->position, (PlacedText{{175 - width - 2, 22}, "10 mm"}));
    // 175 / 4 is 43.75, which the total cuts to 43.
    EXPECT_EQ(readout->total, (PlacedText{{37, 57}, "43 mm total length"}));
    EXPECT_EQ(rulerPicture(), withReadout(face));
}

TEST_F(ReadoutTest, VerticalRulerTurnsTheTotalToRunDownTheRuler)
{
    // The same colour as fontcolor=65280 in the file: the green byte is the second one, while 255
    // is red.
    const QColor kFont(0, 255, 0);
    Start(
        "[Orientation]\nStartRuler=2\nStartMes=5\n[RulerSize]\nsizew=90\nsizeh=400\n[Position]\nPositionX=0\n"
        "PositionY=100\n[ColorSettings]\nfontcolor=65280\n");
    const QImage before = rulerPicture();
    setPointer({5, 350});
    const auto &readout = tick();
    ASSERT_TRUE(readout);
    const int width = textAdvance(QStringLiteral("2 \""));
    // The pointer is 350 - 100 = 250 pixels along, 2.5 inches, and the tie goes to the even 2.
    EXPECT_EQ(readout->position, (PlacedText{{(90 - width) / 2, 3}, "2 \""}));
    EXPECT_EQ(readout->total, (PlacedText{{75, 170}, "4 inches total length", kRulerFontPixels, true}));

    // The turned text's glyphs lie left of x = 75 and below y = 170, over the text's length.
    const QImage face = rulerPicture();
    EXPECT_EQ(face, withReadout(before));
    // Start values that no pixel gives, so a face without the text fails the bounds on firstRow
    // below.
    int firstRow = face.height();
    int lastRow = -1;
    // Scans columns 60 to 75, a little wider than the 63 to 74 allowed, so that a glyph which
    // strays to either side is seen.
    for (int y = 0; y < face.height(); ++y)
        for (int x = 60; x < 76; ++x)
            if (face.pixelColor(x, y) == kFont) {
                EXPECT_LT(x, 75);
                EXPECT_GE(x, 63);
                firstRow = std::min(firstRow, y);
                lastRow = std::max(lastRow, y);
            }
    const int length = textAdvance(QStringLiteral("4 inches total length"));
    EXPECT_GE(firstRow, 170);
    EXPECT_LE(firstRow, 172);
    // The text runs downwards, so its advance is a height here; the last letter may end a few rows
    // short of it.
    EXPECT_GT(lastRow, 170 + length - 8);
    EXPECT_LT(lastRow, 170 + length);
}

TEST_F(ReadoutTest, ReadoutOfAShortOrNarrowRulerStandsWhollyOnTheVisibleFace)
{
    struct Case {
        const char *ruler;
        int distance;
        const char *position;
        const char *total;
    };
    // The ruler string is put in right after [Orientation], so it begins with a key of that
    // section and then opens [RulerSize] itself.
    const Case cases[] = {
        {"StartRuler=1\n[RulerSize]\nsizew=107", 1203, "1203 pixels", "107 pixels total length"},
        {"StartRuler=1\n[RulerSize]\nsizew=107", 889, "889 pixels", "107 pixels total length"},
        {"StartRuler=1\n[RulerSize]\nsizew=176", -12345, "-12345 pixels", "176 pixels total length"},
        {"StartRuler=2\n[RulerSize]\nsizew=90\nsizeh=150", 1203, "1203 pixels", "150 pixels total length"},
        {"StartRuler=2\n[RulerSize]\nsizew=40\nsizeh=400", -88, "-88 pixels", "400 pixels total length"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ruler);
        Start(QByteArray("[Position]\nPositionX=100\nPositionY=100\n[Orientation]\n") + c.ruler + "\n");
        const bool vertical = model().orientation == Orientation::Vertical;
        // The distance counts along the ruler from its corner at 100: down the screen for a
        // vertical ruler, across for a horizontal one.
        setPointer(vertical ? QPoint(500, 100 + c.distance) : QPoint(100 + c.distance, 500));
        const auto &readout = tick();
        ASSERT_TRUE(readout);
        const PlacedText &position = readout->position;
        const PlacedText &total = readout->total;
        EXPECT_EQ(position.text, QLatin1String(c.position));
        EXPECT_EQ(total.text, QLatin1String(c.total));
        const QRect face = ruler().rect();
        const QLabel *logo = vertical ? ruler().verticalLogo() : ruler().horizontalLogo();
        // A hidden logo would make the overlap checks below meaningless.
        ASSERT_TRUE(logo->isVisible());
        for (const PlacedText *text : {&position, &total}) {
            EXPECT_TRUE(face.contains(inkOf(*text))) << text->text.toStdString() << " runs off the face";
            EXPECT_FALSE(inkOf(*text).intersects(logo->geometry()))
                << text->text.toStdString() << " is under the logo";
        }
        EXPECT_FALSE(inkOf(position).intersects(inkOf(total)));
        shutDown();
    }
}

// A text that gives way is painted as that text alone at its place and size: at the
// labels' size where it fits, beside the logo or moved below it; smaller on the shortest
// ruler 90 pixels thick, where the total fills the band below the labels.
TEST_F(ReadoutTest, ATextThatGivesWayIsPaintedWholeAtItsPlaceAndSize)
{
    struct Case {
        int height;
        int distance;
        int pixelSize;
        bool belowTheLogo;
    };
    const Case cases[] = {
        {90, 889, kRulerFontPixels, false}, {150, 1203, kRulerFontPixels, true}, {90, 1203, 8, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "107 x " << c.height << ", " << c.distance << " pixels");
        // Where the start finds the pointer: the face is taken before any readout shows.
        setPointer({0, 0});
        Start(QStringLiteral("[Position]\nPositionX=100\nPositionY=100\n[RulerSize]\nsizew=107\nsizeh=%1\n"
                             "[ColorSettings]\nfontcolor=255\n")
                  .arg(c.height)
                  .toLatin1());
        const QImage face = rulerPicture();
        setPointer({100 + c.distance, 500});
        const auto &readout = tick();
        ASSERT_TRUE(readout);
        const PlacedText &position = readout->position;
        EXPECT_EQ(position.pixelSize, c.pixelSize);
        // Below the logo means that the ink starts after row 40, the logo's last.
        EXPECT_EQ(inkOf(position).top() > kHorizontalLogo.bottom(), c.belowTheLogo);
        paint();
        // The expected position text is built from the distance and the size in the table, so a
        // wrong text or size in the readout cannot slip into both pictures.
        QImage alone = face;
        QPainter painter(&alone);
        paintText(painter, {position.at, QStringLiteral("%1 pixels").arg(c.distance), c.pixelSize}, Qt::red);
        paintText(painter, readout->total, Qt::red);
        // The painter has to let go of the picture before it is compared.
        painter.end();
        EXPECT_EQ(rulerPicture(), alone);
        shutDown();
    }
}

// On the thinnest vertical ruler, 30 pixels wide, the position text shrinks to 6 pixels:
// "88 pixels" is then exactly as wide as the ruler; "-88 pixels" is wider still and its
// number shows from the edge.
TEST_F(ReadoutTest, OnTheThinnestVerticalRulerThePositionShowsAtTheSmallestSize)
{
    struct Case {
        int distance;
        const char *text;
        const char *shownWhole;
    };
    // The second text is one character longer and no longer fits, so only its number is required
    // to be whole.
    const Case cases[] = {{88, "88 pixels", "88 pixels"}, {-88, "-88 pixels", "-88"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        setPointer({0, 0});
        Start("[Orientation]\nStartRuler=2\n[RulerSize]\nsizew=1\nsizeh=150\n[Position]\nPositionX=100\n"
              "PositionY=100\n[ColorSettings]\nfontcolor=255\n");
        // The file asks for a width of 1 and the ruler comes up 30 wide, the width that the fit at
        // 6 pixels depends on.
        ASSERT_EQ(ruler().width(), 30);
        const QImage face = rulerPicture();
        setPointer({500, 100 + c.distance});
        const auto &readout = tick();
        ASSERT_TRUE(readout);
        const PlacedText &position = readout->position;
        EXPECT_EQ(position.text, QLatin1String(c.text));
        EXPECT_EQ(position.pixelSize, 6);
        const QRect whole = inkOf({position.at, QLatin1String(c.shownWhole), position.pixelSize});
        EXPECT_EQ(whole.left(), 0);
        EXPECT_TRUE(ruler().rect().contains(whole)) << "runs off the ruler";
        paint();
        EXPECT_EQ(rulerPicture(), withReadout(face));
        EXPECT_NE(rulerPicture(), face);
        shutDown();
    }
}

TEST_F(ReadoutTest, RestingCursorPaintsNothingAndOnePixelAlongDoes)
{
    Start("");
    // The ruler already counts this position as seen, so the tick finds no move and leaves the
    // readout empty.
    setPointer({0, 0});
    EXPECT_FALSE(tick()) << "the start position counts as seen";
    EXPECT_EQ(paint(), 0);
    setPointer({500, 400});
    ASSERT_TRUE(tick());
    EXPECT_GT(paint(), 0);
    // With the pointer at rest the text stays the same, and a tick must not cost a paint.
    for (int i = 0; i < 5; ++i) {
        tick();
        EXPECT_EQ(paint(), 0);
    }
    // Across a horizontal ruler the reading stays as it is.
    const Readout before = *ruler().shownReadout();
    setPointer({500, 401});
    EXPECT_EQ(tick()->position, before.position);
    EXPECT_EQ(paint(), 0);
    // One pixel to the left changes the distance, from 63 to 62 on a ruler whose left edge is at
    // 437.
    setPointer({499, 401});
    ASSERT_TRUE(tick());
    EXPECT_EQ(ruler().shownReadout()->position.text, QStringLiteral("%1 pixels").arg(499 - ruler().x()));
    EXPECT_GT(paint(), 0);
}

TEST_F(ReadoutTest, UpdateTimerDrawsTheReadoutOnceAndSwitchesItselfOff)
{
    Start("[Orientation]\nStartRuler=2\n");
    // The poll rests, so only the update timer can draw.
    ruler().pointerTimer()->stop();
    const QImage face = rulerPicture();
    ASSERT_FALSE(ruler().shownReadout());
    const int paints = counter_->paints;
    // Started by hand, since with the poll stopped nothing else would set it off.
    ruler().readoutTimer()->start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ruler().readoutTimer()->isActive(); }, 1000));
    ASSERT_TRUE(ruler().shownReadout());
    EXPECT_EQ(ruler().shownReadout()->total.text,
              QStringLiteral("%1 pixels total length").arg(ruler().height()));
    paint();
    EXPECT_GT(counter_->paints, paints);
    EXPECT_EQ(rulerPicture(), withReadout(face));
    // Long enough for a timer that had started again to be noticed.
    QTest::qWait(50);
    EXPECT_FALSE(ruler().readoutTimer()->isActive()) << "it ran once";
}

TEST_F(ReadoutTest, UpdateTimerSwitchesItselfOffWithoutAScale)
{
    Start("[Orientation]\nStartMes=6\n");
    const QImage face = rulerPicture();
    const int paints = counter_->paints;
    // A new pointer position gives the timer something to read, so the empty readout comes from
    // the missing scale and not from a resting pointer.
    setPointer({500, 400});
    ruler().readoutTimer()->start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ruler().readoutTimer()->isActive(); }, 1000));
    EXPECT_FALSE(ruler().shownReadout());
    paint();
    EXPECT_EQ(counter_->paints, paints);
    EXPECT_EQ(rulerPicture(), face);
}

} // namespace
