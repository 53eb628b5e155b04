/*
 * Drives a ruler window through presses, move ticks, releases and turns, and checks where it ends
 * up, what its model records and which cursor is on show. A drag goes in a fixed order: the
 * simulated pointer is placed, a mouse press settles the drag mode and the grip, the pointer is
 * placed again, and a move step reads it. The drag tests run those steps by hand, while the cursor
 * tests wait for the window's own pointer timer. Tests that need several set-ups start a ruler and
 * shut it down again within each round of their loop.
 */
#include "platform/Cursors.h"
#include "platform/PointerTimer.h"
#include "ruler/DragGeometry.h"
#include "ruler/Face.h"
#include "ruler/RulerWindow.h"
#include "support/RulerFixture.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

namespace {

// On a 300 by 90 window the left zone covers x 0 to 4 and the right one starts at 296; the top
// zone ends at y 4 and the bottom one starts at 86. The corners pin the order: (0, 0) lies in both
// the left and the top zone and must give the left end, and (299, 89) lies in the right and the
// bottom zone and must give the right end.
TEST(DragModeAt, ZoneTestsRunLeftRightTopBottom)
{
    struct Case {
        int x;
        int y;
        DragMode mode;
    };
    for (const Case &c :
         {Case{4, 40, DragMode::LeftEnd}, Case{5, 40, DragMode::Move}, Case{295, 40, DragMode::Move},
          Case{296, 40, DragMode::RightEnd}, Case{150, 4, DragMode::TopEnd}, Case{150, 5, DragMode::Move},
          Case{150, 85, DragMode::Move}, Case{150, 86, DragMode::BottomEnd}, Case{0, 0, DragMode::LeftEnd},
          Case{299, 89, DragMode::RightEnd}, Case{299, 0, DragMode::RightEnd},
          Case{3, 89, DragMode::LeftEnd}})
        EXPECT_EQ(dragModeAt(c.x, c.y, 300, 90), c.mode) << c.x << "," << c.y;
}

// Sets the place alone, so the tests that use it as it stands count on the default ruler,
// horizontal and 300 by 90.
const QByteArray kAt200x100 = "[Position]\nPositionX=200\nPositionY=100\n";

// drag() and tick() call the window's move step directly, so a test decides how many steps are
// taken. hover() has to let the event loop run, because it waits for a timer's signal. drag()
// leaves the button held: a test that wants the drag to end calls release() itself.
class DragTest : public RulerFixture
{
protected:
    void Start(const QByteArray &ini)
    {
        startRuler(ini);
        QObject::connect(ruler().menu(), &QMenu::aboutToShow, [this] { menuShown_ = true; });
    }
    // A press at a point of `control` with the pointer there, then `ticks` move-timer
    // ticks with the pointer at `to` (screen coordinates).
    void drag(QWidget *control, QPoint press, QPoint to, int ticks = 1)
    {
        setPointer(control->mapToGlobal(press));
        QTest::mousePress(control, Qt::LeftButton, {}, press);
        setPointer(to);
        tick(ticks);
    }
    void tick(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            ruler().dragToPointer();
    }
    void release(Qt::MouseButton button = Qt::LeftButton)
    {
        // The point is fixed and has nothing to do with the pointer. The right-release test relies
        // on that difference: its window stands at 1020, 100, yet the menu has to open at the
        // pointer's 600, 150 and not at 1021, 101.
        QTest::mouseRelease(&ruler(), button, {}, QPoint(1, 1));
    }
    // The mouse comes to rest over a point of the ruler, and the pointer's next tick finds it there.
    void hover(QPoint at)
    {
        setPointer(ruler().mapToGlobal(at));
        QSignalSpy tick(ruler().pointerTimer(), &PointerTimer::timeout);
        // On a timeout this returns from hover() alone; the failure is recorded and the calling
        // test runs on.
        ASSERT_TRUE(tick.wait(1000));
    }

    // Set when the menu is about to show and not cleared by Start(), so it tells whether a menu
    // opened at any time in the test.
    bool menuShown_ = false;
};

TEST_F(DragTest, PressSwitchesTimersAndRecordsThePlaceAndTheGrip)
{
    Start(kAt200x100);
    // Moves the window away from the 200, 100 of the settings, so that the place found in the
    // model below has to come from the press.
    ruler().setGeometry(250, 120, 300, 90);
    setPointer({290, 170});
    QTest::mousePress(&ruler(), Qt::LeftButton, {}, QPoint(40, 50));
    EXPECT_FALSE(ruler().pointerTimer()->isActive());
    EXPECT_TRUE(ruler().dragTimer()->isActive());
    EXPECT_EQ(model().place, QPoint(250, 120));
    EXPECT_EQ(ruler().currentDragMode(), DragMode::Move);
    // The grip is (40, 50), the pressed point within the window, so the new corner is 400 - 40 and
    // 300 - 50.
    setPointer({400, 300});
    tick();
    EXPECT_EQ(ruler().pos(), QPoint(360, 250)) << "the pressed point stays under the pointer";
}

TEST_F(DragTest, MoveFollowsThePointerAndReleaseRecordsTheNewPlace)
{
    Start(kAt200x100);
    // This is 30 pixels along the ruler but far below it; the readout is shown all the same.
    // Calling followPointer() directly saves waiting for the timer.
    setPointer({230, 700});
    ruler().followPointer();
    ASSERT_TRUE(ruler().shownReadout());
    // The first step brings the corner to 540 - 40 and 350 - 50; the second, with the pointer at
    // rest, must leave it there.
    drag(&ruler(), {40, 50}, {540, 350}, 2);
    EXPECT_EQ(ruler().geometry(), QRect(500, 300, 300, 90));
    EXPECT_EQ(model().size, QSize(300, 90));
    release();
    EXPECT_TRUE(ruler().shownReadout()) << "a release leaves the readout on show";
    EXPECT_FALSE(ruler().dragTimer()->isActive());
    EXPECT_TRUE(ruler().pointerTimer()->isActive());
    EXPECT_TRUE(ruler().readoutTimer()->isActive());
    EXPECT_EQ(ruler().currentDragMode(), DragMode::Move);
    EXPECT_EQ(model().place, QPoint(500, 300));
    EXPECT_FALSE(menuShown_);
}

// A turn trades the window's present sides, whatever the ticks of an earlier drag or a
// stretch recorded: a brisk right click opens the menu without a tick.
TEST_F(DragTest, TwoTurnsGiveBackTheSamePlaceAndSize)
{
    const std::pair<const char *, std::function<void()>> cases[] = {
        {"no drag", [] {}},
        {"after a drag",
         [this] {
             drag(&ruler(), {40, 50}, {540, 350});
             release();
         }},
        {"after a stretch by a key",
         [this] { QTest::keyClick(&ruler(), Qt::Key_Right, Qt::ControlModifier); }},
    };
    for (const auto &[name, before] : cases) {
        SCOPED_TRACE(name);
        Start(kAt200x100);
        before();
        const QRect start = ruler().geometry();
        ASSERT_TRUE(useMenu({Qt::Key_V}));
        // The top left corner stays and the sides change places: 300 by 90 becomes 90 by 300, and
        // after the key's stretch 301 by 90 becomes 90 by 301.
        EXPECT_EQ(ruler().geometry(), QRect(start.topLeft(), start.size().transposed()));
        ASSERT_TRUE(useMenu({Qt::Key_H}));
        EXPECT_EQ(ruler().geometry(), start);
        EXPECT_EQ(model().size, start.size());
        shutDown();
    }
}

// Esc with the button still held ends the program in the middle of the drag.
TEST_F(DragTest, EndingDuringADragSavesWhereTheWindowStands)
{
    Start(kAt200x100);
    // No release follows. The press recorded the place as 200, 100, so the 250 expected in the
    // settings file shows that the place is taken anew when the program ends.
    drag(&ruler(), {40, 50}, {290, 150}, 2);
    ASSERT_EQ(ruler().pos(), QPoint(250, 100));
    QTest::keyClick(&ruler(), Qt::Key_Escape);
    shutDown();
    EXPECT_TRUE(readIni().contains("PositionX=250")) << readIni().toStdString();
}

// A press on a logo is taken at the same point of the window.
TEST_F(DragTest, DraggingALogoMovesNoPixel)
{
    struct Case {
        const char *name;
        QByteArray ini;
        // A pointer to the getter, since the logo itself belongs to a ruler that does not exist
        // until Start() has run.
        QLabel *(RulerWindow::*logo)() const;
        QPoint logoAt;
    };
    const Case cases[] = {
        {"horizontal", kAt200x100, &RulerWindow::horizontalLogo, {3, 16}},
        {"vertical",
         kAt200x100 + "[Orientation]\nStartRuler=2\n[RulerSize]\nsizew=90\nsizeh=300\n",
         &RulerWindow::verticalLogo,
         {15, 17}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.ini);
        QLabel *logo = (ruler().*c.logo)();
        ASSERT_TRUE(logo->isVisible());
        ASSERT_EQ(logo->pos(), c.logoAt);
        // The target is the very point pressed: 200 + 3 + 10 is 213 for the horizontal logo, and
        // so is 210 + 3. A grip kept in the logo's own coordinates would put the window at 203,
        // 116 instead of leaving it at 200, 100.
        drag(logo, {10, 10}, QPoint(210, 110) + c.logoAt);
        EXPECT_EQ(ruler().pos(), QPoint(200, 100));
        EXPECT_EQ(ruler().currentDragMode(), DragMode::Move);
        setPointer(QPoint(217, 114) + c.logoAt);
        tick();
        EXPECT_EQ(ruler().pos(), QPoint(207, 104)) << "the logo's point in window coordinates";
        release();
        shutDown();
    }
}

// The drag's clock asks for the finest ticks a desktop delivers; the readout is redrawn
// once after a release.
TEST_F(DragTest, DragClockTicksEveryTenMillisecondsAndTheRedrawAfterwardsOnce)
{
    Start(kAt200x100);
    EXPECT_EQ(ruler().dragTimer()->interval(), 10);
    EXPECT_FALSE(ruler().dragTimer()->isSingleShot());
    EXPECT_EQ(ruler().readoutTimer()->interval(), 10);
    EXPECT_TRUE(ruler().readoutTimer()->isSingleShot());
}

// The step is half the distance from the window's left edge to the pointer, cut toward zero; where
// within the end the press fell plays no part. From 200 toward 190 the distances are 10, 5, 3, 2
// and 1, which gives steps of 5, 2, 1, 1 and 0. The end therefore stops one pixel short of the
// pointer.
TEST_F(DragTest, LeftEndClosesHalfTheDistanceAtEachTick)
{
    Start(kAt200x100);
    setPointer({202, 140});
    QTest::mousePress(&ruler(), Qt::LeftButton, {}, QPoint(2, 40));
    ASSERT_EQ(ruler().currentDragMode(), DragMode::LeftEnd);
    std::vector<int> lefts;
    setPointer({190, 140});
    for (int i = 0; i < 5; ++i) {
        tick();
        lefts.push_back(ruler().x());
    }
    EXPECT_EQ(lefts, (std::vector<int>{195, 193, 192, 191, 191}));
    EXPECT_EQ(ruler().x() + ruler().width(), 500) << "the right edge stays";
    EXPECT_EQ(model().size.width(), ruler().width());

    // The left edge is at 191 and the width 309. A distance of 10 moves the edge by 5, to 196,
    // which leaves a window 304 wide, while the model's width drops by twice that step, to 299.
    setPointer({201, 140});
    tick();
    EXPECT_EQ(ruler().x(), 196);
    EXPECT_EQ(model().size.width(), 309 - 10) << "the saved width runs ahead: the old width + 2h";
    EXPECT_EQ(model().size.height(), 90);

    // Half of an odd distance inward truncates toward zero: 7 pixels move the end by 3, not 4.
    setPointer({203, 140});
    tick();
    EXPECT_EQ(ruler().x(), 199);
}

// The face is drawn anew at the stretched size, out to the far end, and without the readout.
TEST_F(DragTest, StretchedFaceCoversTheNewLength)
{
    Start(kAt200x100);
    // The readout has to be on show first, or its absence after the stretch would prove nothing.
    setPointer({230, 700});
    ruler().followPointer();
    ASSERT_TRUE(ruler().shownReadout());
    ASSERT_EQ(rulerPicture().width(), 300) << "the ruler as shown before the stretch";
    setPointer({498, 140});
    QTest::mousePress(&ruler(), Qt::LeftButton, {}, QPoint(298, 40));
    // The width becomes 651 - 200, so column 450 is the last one. A face still drawn for the old
    // 300 pixels would have no tick there.
    setPointer({651, 140});
    tick();
    ASSERT_EQ(ruler().width(), 451);
    EXPECT_FALSE(ruler().shownReadout());
    const QImage picture = rulerPicture();
    EXPECT_EQ(picture,
              paintFace(ruler().size(), 1.0, model().orientation, model().unit, faceColoursOf(model())));
    const QColor line = model().live.lineColour;
    const QColor fill = model().live.backgroundColour;
    for (const int y : {0, 89}) {
        EXPECT_EQ(picture.pixelColor(450, y), line) << "the long tick at 450, row " << y;
        EXPECT_EQ(picture.pixelColor(449, y), fill) << "row " << y;
    }
}

TEST_F(DragTest, RightAndBottomEndsJumpWithinStrictLimits)
{
    // With the window's corner at 0, 0 the pointer's x is the width asked for. Widths from 107 to
    // 1209 are taken; 106 and 1210 leave the width as the step before set it, so each limit has to
    // come just ahead of the value beyond it.
    Start("[Position]\nPositionX=0\nPositionY=0\n");
    setPointer({298, 40});
    QTest::mousePress(&ruler(), Qt::LeftButton, {}, QPoint(298, 40));
    ASSERT_EQ(ruler().currentDragMode(), DragMode::RightEnd);
    for (const auto &[cursorX, width] :
         {std::pair{107, 107}, {106, 107}, {1209, 1209}, {1210, 1209}, {500, 500}}) {
        setPointer({cursorX, 40});
        tick();
        EXPECT_EQ(ruler().width(), width) << cursorX;
        EXPECT_EQ(model().size.width(), width);
    }
    release();

    choose(ruler().menu()->orientationItem(Orientation::Vertical));
    ASSERT_EQ(model().orientation, Orientation::Vertical);
    // Two pixels above the lower edge is inside the bottom zone, which is four pixels deep. The
    // height is read from the window because the turn has just carried the last width over to it.
    setPointer(ruler().mapToGlobal(QPoint(40, ruler().height() - 2)));
    QTest::mousePress(&ruler(), Qt::LeftButton, {}, QPoint(40, ruler().height() - 2));
    ASSERT_EQ(ruler().currentDragMode(), DragMode::BottomEnd);
    for (const auto &[cursorY, height] : {std::pair{150, 150}, {149, 150}, {1209, 1209}, {1210, 1209}}) {
        setPointer({40, ruler().y() + cursorY});
        tick();
        EXPECT_EQ(ruler().height(), height) << cursorY;
        EXPECT_EQ(model().size.height(), height);
    }
}

// The pointer is 5 pixels inside the left edge. Half of that would leave a width of 108, which the
// right end would accept, but the limit is tested against the full distance: 110 - 5 is 105, below
// 107, so nothing moves.
TEST_F(DragTest, LeftEndLimitAppliesToWidthPlusDistance)
{
    Start("[Position]\nPositionX=200\nPositionY=100\n[RulerSize]\nsizew=110\n");
    setPointer({201, 140});
    QTest::mousePress(&ruler(), Qt::LeftButton, {}, QPoint(1, 40));
    setPointer({205, 140});
    tick();
    EXPECT_EQ(ruler().geometry(), QRect(200, 100, 110, 90));
}

TEST_F(DragTest, KeyPressedAndReleasedDuringADragFreezesIt)
{
    Start(kAt200x100);
    drag(&ruler(), {40, 50}, {300, 300});
    const QRect before = ruler().geometry();
    // The key's release is what freezes the drag. The mouse button is still down and the pointer
    // moves on, yet the next step must leave the window alone.
    QTest::keyClick(&ruler(), Qt::Key_Shift);
    EXPECT_EQ(ruler().currentDragMode(), DragMode::Frozen);
    setPointer({600, 600});
    tick();
    EXPECT_EQ(ruler().geometry(), before);
}

TEST_F(DragTest, RightReleaseOpensTheMenuWhereThePointerIsNowAndClampsAfterwards)
{
    Start(kAt200x100);
    drag(&ruler(), {40, 50}, {1060, 150});
    // No step follows this move, so the window still stands at 1020. The menu opens at the
    // pointer's present place, and the window is then brought back to 1008.
    setPointer({600, 150});
    std::optional<QPoint> openedAt;
    // The menu opens and closes inside release(), so the handler has to be in place before it.
    whenMenuShows([&openedAt](QWidget *menu) {
        openedAt = menu->pos();
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    release(Qt::RightButton);
    ASSERT_TRUE(openedAt);
    EXPECT_EQ(*openedAt, QPoint(600, 150));
    EXPECT_EQ(ruler().x(), 1008);
    EXPECT_EQ(model().place.x(), 1008);
}

TEST_F(DragTest, ChosenItemRunsAfterTheReleaseHasFinished)
{
    Start(kAt200x100);
    whenMenuShows([](QWidget *menu) { QTest::keyClick(menu, Qt::Key_M); });
    drag(&ruler(), {40, 50}, {240, 150});
    release(Qt::RightButton);
    EXPECT_EQ(model().unit, Unit::Pixels) << "not during the release";
    // The choice made in the menu is still waiting when release() returns; running the event loop
    // carries it out.
    QCoreApplication::processEvents();
    EXPECT_EQ(model().unit, Unit::Millimetres);
    EXPECT_TRUE(ruler().menu()->unitItem(Unit::Millimetres)->isChecked());
    EXPECT_FALSE(ruler().menu()->unitItem(Unit::Pixels)->isChecked());
}

// The cursor shown over every window of the program; the line cursor is a bitmap.
Qt::CursorShape shownCursor()
{
    const QCursor *shown = QGuiApplication::overrideCursor();
    // Qt returns null when no override cursor is set, which counts as the arrow here.
    return shown ? shown->shape() : Qt::ArrowCursor;
}

TEST_F(DragTest, CursorShapeTellsWhatAPressWouldDo)
{
    struct Row {
        QPoint at;
        Qt::CursorShape shape;
    };
    struct Case {
        const char *name;
        QByteArray ini;
        std::vector<Row> rows;
    };
    // A resize cursor belongs to the two ends of the ruler's length. The top and bottom zones of a
    // horizontal ruler and the left zone of a vertical one show the line cursor, although
    // dragModeAt() knows zones there. The hand's points lie 3 pixels inside the logos at (3, 16)
    // and (15, 17).
    const Case cases[] = {
        {"horizontal",
         kAt200x100,
         {{{2, 40}, Qt::SizeHorCursor},
          {{5, 60}, Qt::BitmapCursor},
          {{150, 2}, Qt::BitmapCursor},
          {{295, 40}, Qt::BitmapCursor},
          {{296, 40}, Qt::SizeHorCursor},
          {{6, 19}, Qt::PointingHandCursor},
          {{150, 88}, Qt::BitmapCursor}}},
        {"vertical",
         "[Position]\nPositionX=200\nPositionY=100\n[Orientation]\nStartRuler=2\n[RulerSize]\nsizew=90\n"
         "sizeh=300\n",
         {{{40, 2}, Qt::SizeVerCursor},
          {{40, 5}, Qt::BitmapCursor},
          {{2, 150}, Qt::BitmapCursor},
          {{40, 295}, Qt::BitmapCursor},
          {{40, 296}, Qt::SizeVerCursor},
          {{18, 20}, Qt::PointingHandCursor}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.ini);
        ASSERT_EQ(ruler().geometry(), QRect(QPoint(200, 100), model().size));
        for (const Row &row : c.rows) {
            hover(row.at);
            EXPECT_EQ(shownCursor(), row.shape) << row.at.x() << "," << row.at.y();
            // The shape says that the cursor is some bitmap, not which one, so the cursors
            // themselves are compared. The null test keeps a row that has already failed from
            // reading through a null pointer.
            if (row.shape == Qt::BitmapCursor && QGuiApplication::overrideCursor()) {
                EXPECT_EQ(*QGuiApplication::overrideCursor(), ruler().lineCursor());
            }
        }
        shutDown();
    }
}

// A popup menu or a modal dialog has the mouse, and the cursor Qt shows over it: the
// ruler's tick sets no shape beneath.
TEST_F(DragTest, UnderAMenuOrAModalDialogTheRulersCursorStays)
{
    Start(kAt200x100);
    hover({150, 40});
    ASSERT_EQ(shownCursor(), Qt::BitmapCursor);
    whenMenuShows([this](QWidget *menu) {
        // This point would call for the resize cursor. hover() fails without a tick, so the
        // pointer timer must go on running beneath the menu.
        hover({2, 40});
        EXPECT_EQ(shownCursor(), Qt::BitmapCursor) << "under the menu";
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    ruler().menu()->exec(ruler().mapToGlobal(QPoint(150, 45)));
    whenDialogShows([this](QWidget *dialog) {
        hover({296, 40});
        EXPECT_EQ(shownCursor(), Qt::BitmapCursor) << "under the About dialog";
        dialog->close();
    });
    choose(ruler().menu()->aboutItem());
    hover({297, 40});
    EXPECT_EQ(shownCursor(), Qt::SizeHorCursor) << "once both are closed";
}

TEST_F(DragTest, TurningTheRulerShowsTheCursorOfItsNewOrientationAtOnce)
{
    struct Row {
        QPoint pointer;
        Qt::CursorShape turnedShape;
    };
    const QImage vertical = loadCursorResource(QStringLiteral("Horzline"))->bitmap().toImage();
    // The corner stays put in a turn, so the pointer keeps its place in the window. (40, 2) is in
    // the top zone before and after, but that zone becomes an end of the length once the ruler is
    // vertical.
    for (const Row &row : {Row{{40, 45}, Qt::BitmapCursor}, Row{{40, 2}, Qt::SizeVerCursor}}) {
        Start(kAt200x100);
        setPointer(ruler().mapToGlobal(row.pointer));
        hover(row.pointer);
        ASSERT_EQ(shownCursor(), Qt::BitmapCursor);
        choose(ruler().menu()->orientationItem(Orientation::Vertical));
        ASSERT_EQ(ruler().size(), QSize(90, 300));
        // No hover() comes between the choice and this check: the cursor must change with the
        // turn, without waiting for a tick.
        EXPECT_EQ(shownCursor(), row.turnedShape);
        if (row.turnedShape == Qt::BitmapCursor) {
            EXPECT_EQ(QGuiApplication::overrideCursor()->bitmap().toImage(), vertical);
        }
        shutDown();
    }
}

} // namespace
