#include "platform/Cursors.h"
#include "platform/PointerTimer.h"
#include "ruler/DragGeometry.h"
#include "ruler/Face.h"
#include "ruler/RulerWindow.h"
#include "support/RulerFixture.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

namespace {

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
        EXPECT_EQ(DragModeAt(c.x, c.y, 300, 90), c.mode) << c.x << "," << c.y;
}

const QByteArray kAt200x100 = "[Position]\nPositionX=200\nPositionY=100\n";

class DragTest : public RulerFixture
{
protected:
    void Start(const QByteArray &ini)
    {
        StartRuler(ini);
        QObject::connect(Ruler().Menu(), &QMenu::aboutToShow, [this] { menuShown_ = true; });
    }
    // A press at a point of `control` with the pointer there, then `ticks` move-timer
    // ticks with the pointer at `to` (screen coordinates).
    void Drag(QWidget *control, QPoint press, QPoint to, int ticks = 1)
    {
        SetPointer(control->mapToGlobal(press));
        QTest::mousePress(control, Qt::LeftButton, {}, press);
        SetPointer(to);
        Tick(ticks);
    }
    void Tick(int ticks = 1)
    {
        for (int i = 0; i < ticks; ++i)
            Ruler().DragToPointer();
    }
    void Release(Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(&Ruler(), button, {}, QPoint(1, 1));
    }
    // The mouse comes to rest over a point of the ruler, as the window system reports it:
    // from the pixel beside it, since a move to where the mouse already is reports nothing.
    void Hover(QPoint at)
    {
        QTest::mouseMove(&Ruler(), at + QPoint(at.x() > 0 ? -1 : 1, 0));
        QTest::mouseMove(&Ruler(), at);
    }

    bool menuShown_ = false;
};

TEST_F(DragTest, PressSwitchesTimersAndRecordsThePlaceAndTheGrip)
{
    Start(kAt200x100);
    Ruler().setGeometry(250, 120, 300, 90);
    SetPointer({290, 170});
    QTest::mousePress(&Ruler(), Qt::LeftButton, {}, QPoint(40, 50));
    EXPECT_FALSE(Ruler().PointerClock()->isActive());
    EXPECT_TRUE(Ruler().DragClock()->isActive());
    EXPECT_EQ(Model().place, QPoint(250, 120));
    EXPECT_EQ(Ruler().CurrentDragMode(), DragMode::Move);
    SetPointer({400, 300});
    Tick();
    EXPECT_EQ(Ruler().pos(), QPoint(360, 250)) << "the pressed point stays under the pointer";
}

TEST_F(DragTest, MoveFollowsThePointerAndReleaseRecordsTheNewPlace)
{
    Start(kAt200x100);
    SetPointer({230, 700});
    Ruler().FollowPointer();
    ASSERT_TRUE(Ruler().ShownReadout());
    Drag(&Ruler(), {40, 50}, {540, 350}, 2);
    EXPECT_EQ(Ruler().geometry(), QRect(500, 300, 300, 90));
    EXPECT_EQ(Model().size, QSize(300, 90));
    Release();
    EXPECT_TRUE(Ruler().ShownReadout()) << "a release leaves the readout on show";
    EXPECT_FALSE(Ruler().DragClock()->isActive());
    EXPECT_TRUE(Ruler().PointerClock()->isActive());
    EXPECT_TRUE(Ruler().ReadoutClock()->isActive());
    EXPECT_EQ(Ruler().CurrentDragMode(), DragMode::Move);
    EXPECT_EQ(Model().place, QPoint(500, 300));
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
             Drag(&Ruler(), {40, 50}, {540, 350});
             Release();
         }},
        {"after a stretch by a key",
         [this] { QTest::keyClick(&Ruler(), Qt::Key_Right, Qt::ControlModifier); }},
    };
    for (const auto &[name, before] : cases) {
        SCOPED_TRACE(name);
        Start(kAt200x100);
        before();
        const QRect start = Ruler().geometry();
        ASSERT_TRUE(UseMenu({Qt::Key_V}));
        EXPECT_EQ(Ruler().geometry(), QRect(start.topLeft(), start.size().transposed()));
        ASSERT_TRUE(UseMenu({Qt::Key_H}));
        EXPECT_EQ(Ruler().geometry(), start);
        EXPECT_EQ(Model().size, start.size());
        ShutDown();
    }
}

// Esc with the button still held ends the program in the middle of the drag.
TEST_F(DragTest, EndingDuringADragSavesWhereTheWindowStands)
{
    Start(kAt200x100);
    Drag(&Ruler(), {40, 50}, {290, 150}, 2);
    ASSERT_EQ(Ruler().pos(), QPoint(250, 100));
    QTest::keyClick(&Ruler(), Qt::Key_Escape);
    ShutDown();
    EXPECT_TRUE(ReadIni().contains("PositionX=250")) << ReadIni().toStdString();
}

// A press on a logo is taken at the same point of the window.
TEST_F(DragTest, DraggingALogoMovesNoPixel)
{
    struct Case {
        const char *name;
        QByteArray ini;
        QLabel *(RulerWindow::*logo)() const;
        QPoint logoAt;
    };
    const Case cases[] = {
        {"horizontal", kAt200x100, &RulerWindow::HorizontalLogo, {3, 16}},
        {"vertical",
         kAt200x100 + "[Orientation]\nStartRuler=2\n[RulerSize]\nsizew=90\nsizeh=300\n",
         &RulerWindow::VerticalLogo,
         {15, 17}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.ini);
        QLabel *logo = (Ruler().*c.logo)();
        ASSERT_TRUE(logo->isVisible());
        ASSERT_EQ(logo->pos(), c.logoAt);
        Drag(logo, {10, 10}, QPoint(210, 110) + c.logoAt);
        EXPECT_EQ(Ruler().pos(), QPoint(200, 100));
        EXPECT_EQ(Ruler().CurrentDragMode(), DragMode::Move);
        SetPointer(QPoint(217, 114) + c.logoAt);
        Tick();
        EXPECT_EQ(Ruler().pos(), QPoint(207, 104)) << "the logo's point in window coordinates";
        Release();
        ShutDown();
    }
}

// The drag's clock asks for the finest ticks a desktop delivers; the readout is redrawn
// once after a release.
TEST_F(DragTest, DragClockTicksEveryTenMillisecondsAndTheRedrawAfterwardsOnce)
{
    Start(kAt200x100);
    EXPECT_EQ(Ruler().DragClock()->interval(), 10);
    EXPECT_FALSE(Ruler().DragClock()->isSingleShot());
    EXPECT_EQ(Ruler().ReadoutClock()->interval(), 10);
    EXPECT_TRUE(Ruler().ReadoutClock()->isSingleShot());
}

TEST_F(DragTest, LeftEndClosesHalfTheDistanceAtEachTick)
{
    Start(kAt200x100);
    SetPointer({202, 140});
    QTest::mousePress(&Ruler(), Qt::LeftButton, {}, QPoint(2, 40));
    ASSERT_EQ(Ruler().CurrentDragMode(), DragMode::LeftEnd);
    std::vector<int> lefts;
    SetPointer({190, 140});
    for (int i = 0; i < 5; ++i) {
        Tick();
        lefts.push_back(Ruler().x());
    }
    EXPECT_EQ(lefts, (std::vector<int>{195, 193, 192, 191, 191}));
    EXPECT_EQ(Ruler().x() + Ruler().width(), 500) << "the right edge stays";
    EXPECT_EQ(Model().size.width(), Ruler().width());

    SetPointer({201, 140});
    Tick();
    EXPECT_EQ(Ruler().x(), 196);
    EXPECT_EQ(Model().size.width(), 309 - 10) << "the saved width runs ahead: the old width + 2h";
    EXPECT_EQ(Model().size.height(), 90);

    // Half of an odd distance inward truncates toward zero: 7 pixels move the end by 3, not 4.
    SetPointer({203, 140});
    Tick();
    EXPECT_EQ(Ruler().x(), 199);
}

// The face is drawn anew at the stretched size, out to the far end, and without the readout.
TEST_F(DragTest, StretchedFaceCoversTheNewLength)
{
    Start(kAt200x100);
    SetPointer({230, 700});
    Ruler().FollowPointer();
    ASSERT_TRUE(Ruler().ShownReadout());
    ASSERT_EQ(RulerPicture().width(), 300) << "the ruler as shown before the stretch";
    SetPointer({498, 140});
    QTest::mousePress(&Ruler(), Qt::LeftButton, {}, QPoint(298, 40));
    SetPointer({651, 140});
    Tick();
    ASSERT_EQ(Ruler().width(), 451);
    EXPECT_FALSE(Ruler().ShownReadout());
    const QImage picture = RulerPicture();
    EXPECT_EQ(picture,
              PaintFace(Ruler().size(), 1.0, Model().orientation, Model().unit, FaceColoursOf(Model())));
    const QColor line = Model().live.lineColour;
    const QColor fill = Model().live.backgroundColour;
    for (const int y : {0, 89}) {
        EXPECT_EQ(picture.pixelColor(450, y), line) << "the long tick at 450, row " << y;
        EXPECT_EQ(picture.pixelColor(449, y), fill) << "row " << y;
    }
}

TEST_F(DragTest, RightAndBottomEndsJumpWithinStrictLimits)
{
    Start("[Position]\nPositionX=0\nPositionY=0\n");
    SetPointer({298, 40});
    QTest::mousePress(&Ruler(), Qt::LeftButton, {}, QPoint(298, 40));
    ASSERT_EQ(Ruler().CurrentDragMode(), DragMode::RightEnd);
    for (const auto &[cursorX, width] :
         {std::pair{107, 107}, {106, 107}, {1209, 1209}, {1210, 1209}, {500, 500}}) {
        SetPointer({cursorX, 40});
        Tick();
        EXPECT_EQ(Ruler().width(), width) << cursorX;
        EXPECT_EQ(Model().size.width(), width);
    }
    Release();

    Choose(Ruler().Menu()->OrientationItem(Orientation::Vertical));
    ASSERT_EQ(Model().orientation, Orientation::Vertical);
    SetPointer(Ruler().mapToGlobal(QPoint(40, Ruler().height() - 2)));
    QTest::mousePress(&Ruler(), Qt::LeftButton, {}, QPoint(40, Ruler().height() - 2));
    ASSERT_EQ(Ruler().CurrentDragMode(), DragMode::BottomEnd);
    for (const auto &[cursorY, height] : {std::pair{150, 150}, {149, 150}, {1209, 1209}, {1210, 1209}}) {
        SetPointer({40, Ruler().y() + cursorY});
        Tick();
        EXPECT_EQ(Ruler().height(), height) << cursorY;
        EXPECT_EQ(Model().size.height(), height);
    }
}

TEST_F(DragTest, LeftEndLimitAppliesToWidthPlusDistance)
{
    Start("[Position]\nPositionX=200\nPositionY=100\n[RulerSize]\nsizew=110\n");
    SetPointer({201, 140});
    QTest::mousePress(&Ruler(), Qt::LeftButton, {}, QPoint(1, 40));
    SetPointer({205, 140});
    Tick();
    EXPECT_EQ(Ruler().geometry(), QRect(200, 100, 110, 90));
}

TEST_F(DragTest, KeyPressedAndReleasedDuringADragFreezesIt)
{
    Start(kAt200x100);
    Drag(&Ruler(), {40, 50}, {300, 300});
    const QRect before = Ruler().geometry();
    QTest::keyClick(&Ruler(), Qt::Key_Shift);
    EXPECT_EQ(Ruler().CurrentDragMode(), DragMode::Frozen);
    SetPointer({600, 600});
    Tick();
    EXPECT_EQ(Ruler().geometry(), before);
}

TEST_F(DragTest, RightReleaseOpensTheMenuWhereThePointerIsNowAndClampsAfterwards)
{
    Start(kAt200x100);
    Drag(&Ruler(), {40, 50}, {1060, 150});
    SetPointer({600, 150});
    std::optional<QPoint> openedAt;
    WhenMenuShows([&openedAt](QWidget *menu) {
        openedAt = menu->pos();
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    Release(Qt::RightButton);
    ASSERT_TRUE(openedAt);
    EXPECT_EQ(*openedAt, QPoint(600, 150));
    EXPECT_EQ(Ruler().x(), 1008);
    EXPECT_EQ(Model().place.x(), 1008);
}

TEST_F(DragTest, ChosenItemRunsAfterTheReleaseHasFinished)
{
    Start(kAt200x100);
    WhenMenuShows([](QWidget *menu) { QTest::keyClick(menu, Qt::Key_M); });
    Drag(&Ruler(), {40, 50}, {240, 150});
    Release(Qt::RightButton);
    EXPECT_EQ(Model().unit, Unit::Pixels) << "not during the release";
    QCoreApplication::processEvents();
    EXPECT_EQ(Model().unit, Unit::Millimetres);
    EXPECT_TRUE(Ruler().Menu()->UnitItem(Unit::Millimetres)->isChecked());
    EXPECT_FALSE(Ruler().Menu()->UnitItem(Unit::Pixels)->isChecked());
}

// The cursor shown over every window of the program; the line cursor is a bitmap.
Qt::CursorShape ShownCursor()
{
    const QCursor *shown = QGuiApplication::overrideCursor();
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
        ASSERT_EQ(Ruler().geometry(), QRect(QPoint(200, 100), Model().size));
        for (const Row &row : c.rows) {
            Hover(row.at);
            EXPECT_EQ(ShownCursor(), row.shape) << row.at.x() << "," << row.at.y();
            if (row.shape == Qt::BitmapCursor) {
                EXPECT_EQ(*QGuiApplication::overrideCursor(), Ruler().LineCursor());
            }
        }
        ShutDown();
    }
}

TEST_F(DragTest, TurningTheRulerShowsTheCursorOfItsNewOrientationAtOnce)
{
    struct Row {
        QPoint pointer;
        Qt::CursorShape turnedShape;
    };
    const QImage vertical = LoadCursorResource(QStringLiteral("Horzline"))->bitmap().toImage();
    for (const Row &row : {Row{{40, 45}, Qt::BitmapCursor}, Row{{40, 2}, Qt::SizeVerCursor}}) {
        Start(kAt200x100);
        SetPointer(Ruler().mapToGlobal(row.pointer));
        Hover(row.pointer);
        ASSERT_EQ(ShownCursor(), Qt::BitmapCursor);
        Choose(Ruler().Menu()->OrientationItem(Orientation::Vertical));
        ASSERT_EQ(Ruler().size(), QSize(90, 300));
        EXPECT_EQ(ShownCursor(), row.turnedShape);
        if (row.turnedShape == Qt::BitmapCursor) {
            EXPECT_EQ(QGuiApplication::overrideCursor()->bitmap().toImage(), vertical);
        }
        ShutDown();
    }
}

} // namespace
