#include "platform/Cursors.h"
#include "ruler/DragGeometry.h"
#include "ruler/URule.h"
#include "support/RulerFixture.h"
#include "support/TestLog.h"

#include <QGuiApplication>
#include <QTest>

namespace {

TEST(DragModeAt, ZoneTestsRunLeftRightTopBottom)
{
    struct Case {
        int x;
        int y;
        TDragMode mode;
    };
    for (const Case &c :
         {Case{4, 40, TDragMode::LeftEnd}, Case{5, 40, TDragMode::Move}, Case{295, 40, TDragMode::Move},
          Case{296, 40, TDragMode::RightEnd}, Case{150, 4, TDragMode::TopEnd}, Case{150, 5, TDragMode::Move},
          Case{150, 85, TDragMode::Move}, Case{150, 86, TDragMode::BottomEnd}, Case{0, 0, TDragMode::LeftEnd},
          Case{299, 89, TDragMode::RightEnd}, Case{299, 0, TDragMode::RightEnd},
          Case{3, 89, TDragMode::LeftEnd}})
        EXPECT_EQ(DragModeAt(c.x, c.y, 300, 90), c.mode) << c.x << "," << c.y;
}

class DragTest : public RulerFixture
{
protected:
    void Start(const QByteArray &ini)
    {
        StartRuler(ini);
        QObject::connect(frmRuler->Menu, &QMenu::aboutToShow, [this] { menuShown_ = true; });
    }
    // A press at a window point with the pointer there, then `ticks` move-timer ticks
    // with the pointer at `to` (screen coordinates).
    void Drag(QWidget *control, QPoint press, QPoint to, int ticks = 1)
    {
        SetPointer(control->mapToGlobal(press));
        QTest::mousePress(control, Qt::LeftButton, {}, press);
        SetPointer(to);
        for (int i = 0; i < ticks; ++i)
            frmRuler->tmrMoveTimer();
    }
    void Release(QWidget *control, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(control, button, {}, QPoint(1, 1));
    }

    bool menuShown_ = false;
};

TEST_F(DragTest, PressSwitchesTimersAndRecordsThePlace)
{
    Start("[Position]\nPositionX=200\nPositionY=100\n");
    frmRuler->SetBounds(250, 120, 300, 90);
    QTest::mousePress(frmRuler->imRuler, Qt::LeftButton, {}, QPoint(40, 50));
    EXPECT_FALSE(frmRuler->tmrPos->Enabled());
    EXPECT_TRUE(frmRuler->tmrMove->Enabled());
    EXPECT_EQ(frmRuler->PositionX, 250);
    EXPECT_EQ(frmRuler->PositionY, 120);
    EXPECT_EQ(frmRuler->DragOffsetX, 40);
    EXPECT_EQ(frmRuler->DragMode, TDragMode::Move);
    EXPECT_EQ(frmRuler->Escapement, 0);
    EXPECT_EQ(frmRuler->imRuler->Canvas().FontDescription().FaceName, QStringLiteral("arial"));
}

TEST_F(DragTest, MoveFollowsThePointerAndReleaseRecordsTheNewPlace)
{
    Start("[Position]\nPositionX=200\nPositionY=100\n");
    Drag(frmRuler->imRuler, {40, 50}, {540, 350}, 2);
    EXPECT_EQ(frmRuler->geometry(), QRect(500, 300, 300, 90));
    EXPECT_EQ(frmRuler->LastWidth, 300);
    EXPECT_EQ(frmRuler->LastHeight, 90);
    Release(frmRuler->imRuler);
    EXPECT_FALSE(frmRuler->tmrMove->Enabled());
    EXPECT_TRUE(frmRuler->tmrPos->Enabled());
    EXPECT_TRUE(frmRuler->Tmrupdate->Enabled());
    EXPECT_EQ(frmRuler->PositionX, 500);
    EXPECT_EQ(frmRuler->PositionY, 300);
    EXPECT_FALSE(menuShown_);
}

TEST_F(DragTest, DraggingALogoMovesNoPixel)
{
    Start("[Position]\nPositionX=200\nPositionY=100\n");
    Drag(frmRuler->Image1, {10, 10}, QPoint(213, 126), 1);
    EXPECT_EQ(frmRuler->geometry().topLeft(), QPoint(200, 100));
    Release(frmRuler->Image1);
    EXPECT_EQ(frmRuler->DragOffsetX, 13) << "the logo's point in window coordinates";
    EXPECT_EQ(frmRuler->DragOffsetY, 26);
}

TEST_F(DragTest, LeftEndClosesHalfTheDistanceAtEachTick)
{
    Start("[Position]\nPositionX=200\nPositionY=100\n");
    SetPointer({202, 140});
    QTest::mousePress(frmRuler->imRuler, Qt::LeftButton, {}, QPoint(2, 40));
    ASSERT_EQ(frmRuler->DragMode, TDragMode::LeftEnd);
    std::vector<int> lefts;
    SetPointer({190, 140});
    for (int i = 0; i < 5; ++i) {
        frmRuler->tmrMoveTimer();
        lefts.push_back(frmRuler->Left());
    }
    EXPECT_EQ(lefts, (std::vector<int>{195, 193, 192, 191, 191}));
    EXPECT_EQ(frmRuler->Left() + frmRuler->Width(), 500) << "the right edge stays";
    EXPECT_EQ(frmRuler->SizeW, frmRuler->Width());

    SetPointer({201, 140});
    frmRuler->tmrMoveTimer();
    EXPECT_EQ(frmRuler->Left(), 196);
    EXPECT_EQ(frmRuler->SizeW, 309 - 10) << "SizeW runs ahead: the old width + 2h";
    EXPECT_EQ(frmRuler->imRuler->Bitmap().width(), frmRuler->Width());
}

TEST_F(DragTest, RightAndBottomEndsJumpWithinStrictLimits)
{
    Start("[Position]\nPositionX=0\nPositionY=0\n");
    SetPointer({298, 40});
    QTest::mousePress(frmRuler->imRuler, Qt::LeftButton, {}, QPoint(298, 40));
    ASSERT_EQ(frmRuler->DragMode, TDragMode::RightEnd);
    for (const auto &[cursorX, width] :
         {std::pair{107, 107}, {106, 107}, {1209, 1209}, {1210, 1209}, {500, 500}}) {
        SetPointer({cursorX, 40});
        frmRuler->tmrMoveTimer();
        EXPECT_EQ(frmRuler->Width(), width) << cursorX;
        EXPECT_EQ(frmRuler->SizeW, width);
    }
    Release(frmRuler->imRuler);

    Choose(frmRuler->Menu->OrientationItem(TOrientation::Vertical));
    ASSERT_EQ(frmRuler->Orientation, TOrientation::Vertical);
    SetPointer({40, frmRuler->Height() - 2});
    QTest::mousePress(frmRuler->imRuler, Qt::LeftButton, {}, QPoint(40, frmRuler->Height() - 2));
    ASSERT_EQ(frmRuler->DragMode, TDragMode::BottomEnd);
    for (const auto &[cursorY, height] : {std::pair{150, 150}, {149, 150}, {1209, 1209}, {1210, 1209}}) {
        SetPointer({40, frmRuler->Top() + cursorY});
        frmRuler->tmrMoveTimer();
        EXPECT_EQ(frmRuler->Height(), height) << cursorY;
    }
}

TEST_F(DragTest, LeftEndLimitAppliesToWidthPlusDistance)
{
    Start("[Position]\nPositionX=200\nPositionY=100\n[RulerSize]\nsizew=110\n");
    SetPointer({201, 140});
    QTest::mousePress(frmRuler->imRuler, Qt::LeftButton, {}, QPoint(1, 40));
    SetPointer({205, 140});
    frmRuler->tmrMoveTimer();
    EXPECT_EQ(frmRuler->geometry(), QRect(200, 100, 110, 90));
}

TEST_F(DragTest, KeyPressedAndReleasedDuringADragFreezesIt)
{
    Start("[Position]\nPositionX=200\nPositionY=100\n");
    Drag(frmRuler->imRuler, {40, 50}, {300, 300});
    const QRect before = frmRuler->geometry();
    QTest::keyClick(frmRuler, Qt::Key_Shift);
    EXPECT_EQ(frmRuler->DragMode, TDragMode::Frozen);
    SetPointer({600, 600});
    frmRuler->tmrMoveTimer();
    EXPECT_EQ(frmRuler->geometry(), before);
}

TEST_F(DragTest, RightReleaseOpensTheMenuWhereThePointerIsNowAndClampsAfterwards)
{
    Start("[Position]\nPositionX=200\nPositionY=100\n");
    Drag(frmRuler->imRuler, {40, 50}, {1060, 150});
    SetPointer({600, 150});
    std::optional<QPoint> openedAt;
    WhenMenuShows([&openedAt](QWidget *menu) {
        openedAt = menu->pos();
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    Release(frmRuler->imRuler, Qt::RightButton);
    ASSERT_TRUE(openedAt);
    EXPECT_EQ(*openedAt, QPoint(600, 150));
    EXPECT_EQ(frmRuler->Left(), 1008);
    EXPECT_EQ(frmRuler->PositionX, 1008);
}

TEST_F(DragTest, ChosenItemRunsAfterTheReleaseHasFinished)
{
    Start("[Position]\nPositionX=200\nPositionY=100\n");
    WhenMenuShows([](QWidget *menu) { QTest::keyClick(menu, Qt::Key_M); });
    Drag(frmRuler->imRuler, {40, 50}, {240, 150});
    Release(frmRuler->imRuler, Qt::RightButton);
    EXPECT_EQ(frmRuler->MeasureUnit, TMeasureUnit::Pixels) << "not during the release";
    QCoreApplication::processEvents();
    EXPECT_EQ(frmRuler->MeasureUnit, TMeasureUnit::Millimetres);
    EXPECT_TRUE(frmRuler->Menu->UnitItem(TMeasureUnit::Millimetres)->isChecked());
    EXPECT_FALSE(frmRuler->Menu->UnitItem(TMeasureUnit::Pixels)->isChecked());
}

// The cursor shown over every window of the program; the line cursor is a bitmap.
Qt::CursorShape ShownCursor()
{
    const QCursor *shown = QGuiApplication::overrideCursor();
    return shown ? shown->shape() : Qt::ArrowCursor;
}

TEST_F(DragTest, CursorShapeTellsWhatAPressWouldDo)
{
    Start("");
    frmRuler->imRulerMouseMove(2, 40);
    EXPECT_EQ(ShownCursor(), Qt::SizeHorCursor);
    frmRuler->imRulerMouseMove(150, 2);
    EXPECT_EQ(ShownCursor(), Qt::BitmapCursor);
    EXPECT_EQ(*QGuiApplication::overrideCursor(), frmRuler->LineCursor());
    frmRuler->Image1MouseMove(3, 3);
    EXPECT_EQ(ShownCursor(), Qt::PointingHandCursor);
    frmRuler->Panel2MouseMove(150, 2);
    EXPECT_EQ(ShownCursor(), Qt::SizeVerCursor);
}

TEST_F(DragTest, TurningTheRulerShowsTheCursorOfItsNewOrientationAtOnce)
{
    struct Row {
        QPoint pointer;
        Qt::CursorShape turnedShape;
    };
    const QImage vertical = LoadCursorResource(QStringLiteral("Horzline"))->bitmap().toImage();
    for (const Row &row : {Row{{40, 45}, Qt::BitmapCursor}, Row{{40, 2}, Qt::SizeVerCursor}}) {
        Start("[Position]\nPositionX=200\nPositionY=100\n");
        SetPointer(frmRuler->mapToGlobal(row.pointer));
        frmRuler->imRulerMouseMove(row.pointer.x(), row.pointer.y());
        ASSERT_EQ(ShownCursor(), Qt::BitmapCursor);
        Choose(frmRuler->Menu->OrientationItem(TOrientation::Vertical));
        ASSERT_EQ(frmRuler->size(), QSize(90, 300));
        EXPECT_EQ(ShownCursor(), row.turnedShape);
        if (row.turnedShape == Qt::BitmapCursor) {
            EXPECT_EQ(QGuiApplication::overrideCursor()->bitmap().toImage(), vertical);
        }
        ShutDown();
    }
}

} // namespace
