/*
 * Checks the geometry that keeps a ruler's rectangle reachable on a desktop of one or more
 * screens, with plain rectangles and no window. Clamping must leave a strip of the ruler on a
 * screen, and with several screens it depends on which one lies nearest the ruler's middle. A
 * starting place is treated more gently than a dropped one: it stays put as long as something of
 * it shows. The tables name each row, so a failure tells which layout and place broke.
 */
#include "core/ScreenLayout.h"

#include <gtest/gtest.h>

namespace {

// Screen layouts as the desktop reports them, the primary first.
const QList<QRect> kOneScreen{{0, 0, 1024, 768}};
// The second screen is 168 pixels shorter, so below y = 600 there is no screen beside the
// primary's lower part.
const QList<QRect> kPrimaryLeft{{0, 0, 1024, 768}, {1024, 0, 800, 600}};
// Here the primary starts at x = 800, so a screen's order in the list says nothing about its
// position.
const QList<QRect> kPrimaryRight{{800, 0, 1024, 768}, {0, 0, 800, 600}};
const QList<QRect> kStacked{{0, 0, 1024, 768}, {0, 768, 1280, 1024}};

// One table row; screens points to a layout above, so rows share it without copying.
struct PlaceCase {
    const char *what;
    const QList<QRect> *screens;
    QPoint dropped;
    QPoint expected;
};

QRect ruler(QPoint topLeft)
{
    return QRect(topLeft, QSize(300, 90));
}

TEST(ClampedToScreen, KeepsSixteenPixelsOnTheScreen)
{
    const QRect screen(0, 0, 1024, 768);
    // The limits are 1024 - 16 = 1008 on the right, 16 - 300 = -284 on the left, 16 - 90 = -74 at
    // the top and 768 - 16 = 752 at the bottom.
    EXPECT_EQ(clampedToScreen({1020, 100, 300, 90}, screen).topLeft(), QPoint(1008, 100));
    EXPECT_EQ(clampedToScreen({1008, 100, 300, 90}, screen).topLeft(), QPoint(1008, 100));
    EXPECT_EQ(clampedToScreen({-290, 100, 300, 90}, screen).topLeft(), QPoint(-284, 100));
    EXPECT_EQ(clampedToScreen({100, -80, 300, 90}, screen).topLeft(), QPoint(100, -74));
    EXPECT_EQ(clampedToScreen({2000, 2000, 300, 90}, screen), QRect(1008, 752, 300, 90));
}

TEST(ClampedToScreen, MeasuresTheMarginFromTheScreensOwnEdges)
{
    const QRect screen(1024, 100, 800, 600);
    // The screen's origin enters the limits: 1024 - 300 + 16 = 740 and 100 - 90 + 16 = 26.
    EXPECT_EQ(clampedToScreen({700, 0, 300, 90}, screen).topLeft(), QPoint(740, 26));
    EXPECT_EQ(clampedToScreen({1900, 800, 300, 90}, screen).topLeft(), QPoint(1808, 684));
}

TEST(ClampedToScreens, KeepsTheRulerOnSomeScreenOrPullsItToTheNearest)
{
    const PlaceCase cases[] = {
        {"one screen, past the right edge", &kOneScreen, {1020, 100}, {1008, 100}},
        {"one screen, at the right limit", &kOneScreen, {1008, 100}, {1008, 100}},
        {"one screen, past the left edge", &kOneScreen, {-290, 100}, {-284, 100}},
        {"one screen, past the top edge", &kOneScreen, {100, -80}, {100, -74}},
        {"one screen, far below right", &kOneScreen, {2000, 2000}, {1008, 752}},
        {"primary left, dropped across the seam", &kPrimaryLeft, {1020, 100}, {1020, 100}},
        {"primary left, on the second monitor", &kPrimaryLeft, {1300, 200}, {1300, 200}},
        {"primary left, past the second's right edge", &kPrimaryLeft, {1810, 100}, {1808, 100}},
        {"primary left, below the shorter second", &kPrimaryLeft, {1300, 650}, {1300, 584}},
        {"primary left, past the primary's left edge", &kPrimaryLeft, {-400, 100}, {-284, 100}},
        {"primary right, on the left monitor", &kPrimaryRight, {100, 100}, {100, 100}},
        {"primary right, past the left monitor's edge", &kPrimaryRight, {-290, 100}, {-284, 100}},
        {"primary right, below the shorter left", &kPrimaryRight, {100, 650}, {100, 584}},
        {"primary right, on the primary's lower part", &kPrimaryRight, {900, 650}, {900, 650}},
        {"stacked, on the lower monitor's extra width", &kStacked, {1100, 1000}, {1100, 1000}},
        {"stacked, beside the narrower upper one", &kStacked, {1100, 300}, {1008, 300}},
        {"stacked, past the lower one's corner", &kStacked, {1270, 1800}, {1264, 1776}},
        {"a monitor that has gone", &kOneScreen, {1300, 100}, {1008, 100}},
    };
    // Beside the narrower upper screen, the ruler dropped at (1100, 300) has its middle near
    // (1250, 345). That is about 227 pixels from the upper screen and 423 from the lower, so it is
    // pulled to the upper one, at x = 1008.
    for (const PlaceCase &c : cases)
        EXPECT_EQ(clampedToScreens(ruler(c.dropped), *c.screens), ruler(c.expected)) << c.what;
}

TEST(ClampedToScreens, NoScreensLeaveTheRulerWhereItIs)
{
    EXPECT_EQ(clampedToScreens(ruler({5000, 5000}), {}), ruler({5000, 5000}));
}

TEST(NearestScreen, TakesTheScreenNearestTheMiddleAndThePrimaryOnATie)
{
    // The corner (1100, 700) is nearer the primary, but the middle, near (1250, 745), is nearer
    // the second screen, so this fails if the corner is measured.
    EXPECT_EQ(nearestScreen(ruler({1100, 700}), kPrimaryLeft), kPrimaryLeft[1]);
    EXPECT_EQ(nearestScreen(ruler({-2000, 300}), kPrimaryLeft), kPrimaryLeft[0]);
    // Its middle lies in a gap between two monitors, 50 pixels from each.
    const QRect inTheGap(1040, 100, 19, 40);
    const QRect left(0, 0, 1000, 768);
    const QRect right(1099, 0, 1000, 768);
    // The middle is at x = 1049, between edges at 999 and 1099; swapping the list swaps the
    // answer, so the first entry wins a tie.
    EXPECT_EQ(nearestScreen(inTheGap, {left, right}), left);
    EXPECT_EQ(nearestScreen(inTheGap, {right, left}), right);
}

TEST(StartPlace, KeepsAnyVisiblePlaceAndBringsBackOneThatShowsNothing)
{
    const PlaceCase cases[] = {
        {"one screen, ten columns showing", &kOneScreen, {-290, 100}, {-290, 100}},
        {"one screen, nothing showing", &kOneScreen, {-300, 100}, {-284, 100}},
        {"one screen, far above", &kOneScreen, {200, -5000}, {200, -74}},
        {"a monitor that has gone", &kOneScreen, {1300, 100}, {1008, 100}},
        {"primary left, on the second monitor", &kPrimaryLeft, {1300, 100}, {1300, 100}},
        {"primary left, below the shorter second", &kPrimaryLeft, {1300, 650}, {1300, 584}},
        {"primary right, on the left monitor", &kPrimaryRight, {100, 500}, {100, 500}},
        {"stacked, far below both", &kStacked, {100, 3000}, {100, 1776}},
    };
    // At x = -290 the columns -290 to 9 leave ten on the screen and the place stays, though a drop
    // there would move to -284. At -300 the last column is -1, so nothing shows and the clamp
    // applies.
    for (const PlaceCase &c : cases)
        EXPECT_EQ(startPlace(ruler(c.dropped), *c.screens), ruler(c.expected)) << c.what;
}

TEST(HomePlace, CentresOnThePrimaryScreenWithTiesToEven)
{
    struct Case {
        QRect primary;
        QPoint expected;
    };
    // The results fit a window of 500 by 140. A width of 1025 gives 262.5, which goes down to 262,
    // and a height of 767 gives 313.5, which goes up to 314: halves go to the even number.
    for (const Case &c : {Case{{0, 0, 1024, 768}, {262, 314}}, Case{{0, 0, 1025, 767}, {262, 314}},
                          Case{{800, 0, 1024, 768}, {1062, 314}}, Case{{0, 768, 1280, 1024}, {390, 1210}},
                          Case{{-1024, -100, 1024, 768}, {-762, 214}}})
        EXPECT_EQ(homePlace(c.primary), c.expected) << c.primary.x() << "," << c.primary.y();
}

} // namespace
