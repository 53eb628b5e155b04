#include "dialogs/AboutDialog.h"
#include "dialogs/OptionsDialog.h"
#include "platform/Application.h"
#include "platform/Shell.h"
#include "ruler/ScaleUnit.h"
#include "ruler/URule.h"
#include "support/IniLayouts.h"
#include "support/RulerFixture.h"
#include "support/TestLog.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>

namespace {

class CommandTest : public RulerFixture
{
protected:
    // A press and release in the middle of the ruler, as opening the menu takes.
    void ClickRuler()
    {
        const QPoint middle(frmRuler->Width() / 2, frmRuler->Height() / 2);
        SetPointer(frmRuler->imRuler->mapToGlobal(middle));
        QTest::mousePress(frmRuler->imRuler, Qt::LeftButton, {}, middle);
        frmRuler->tmrMoveTimer();
        QTest::mouseRelease(frmRuler->imRuler, Qt::LeftButton, {}, QPoint(1, 1));
    }
};

struct MenuState {
    int orientation;
    int unit;
    int onTop;
    QSize size() const { return orientation == 1 ? QSize(300, 90) : QSize(90, 300); }
    // What Exit writes to a fresh file for a ruler in this state at the default place.
    QByteArray ExitLayout() const
    {
        return ::ExitLayout({kDefaultRulerState.PositionX, kDefaultRulerState.PositionY, onTop,
                             TOrientation{orientation}, TMeasureUnit{unit}, size().width(), size().height()});
    }
};

// The check marks show the orientation, the unit and the stacking, one mark per group.
void ExpectMenuShows(const MenuState &state)
{
    EXPECT_EQ(frmRuler->Menu->OrientationItem(TOrientation::Horizontal)->isChecked(), state.orientation == 1);
    EXPECT_EQ(frmRuler->Menu->OrientationItem(TOrientation::Vertical)->isChecked(), state.orientation == 2);
    EXPECT_EQ(frmRuler->Menu->UnitItem(TMeasureUnit::Pixels)->isChecked(), state.unit == 3);
    EXPECT_EQ(frmRuler->Menu->UnitItem(TMeasureUnit::Millimetres)->isChecked(), state.unit == 4);
    EXPECT_EQ(frmRuler->Menu->UnitItem(TMeasureUnit::Inches)->isChecked(), state.unit == 5);
    EXPECT_EQ(frmRuler->Menu->AlwaysOnTopItem()->isChecked(), state.onTop == 1);
}

TEST_F(CommandTest, EveryItemChosenFromTheMenuGivesItsResultAndKeepsTheMarksTrue)
{
    const auto cancelOptions = [](QWidget *) {
        QTest::mouseClick(frmRuler->Options->CancelButton(), Qt::LeftButton);
    };
    const auto okAbout = [](QWidget *) { QTest::mouseClick(frmRuler->About->OkButton(), Qt::LeftButton); };
    using Keys = std::vector<Qt::Key>;
    struct Row {
        const char *name;
        MenuState before;
        std::vector<Keys> choices;
        MenuState after;
        std::function<void(QWidget *)> inDialog;
    };
    const Row rows[] = {
        {"Horizontal on horizontal", {1, 3, 1}, {{Qt::Key_H}}, {1, 3, 1}, {}},
        {"Horizontal on vertical", {2, 3, 1}, {{Qt::Key_H}}, {1, 3, 1}, {}},
        {"Vertical on horizontal", {1, 4, 1}, {{Qt::Key_V}}, {2, 4, 1}, {}},
        {"Vertical on vertical", {2, 5, 0}, {{Qt::Key_V}}, {2, 5, 0}, {}},
        {"Horizontal twice then Vertical", {1, 3, 1}, {{Qt::Key_H}, {Qt::Key_H}, {Qt::Key_V}}, {2, 3, 1}, {}},
        {"Pixels from pixels", {1, 3, 1}, {{Qt::Key_P}}, {1, 3, 1}, {}},
        {"Pixels from millimetres", {1, 4, 1}, {{Qt::Key_P}}, {1, 3, 1}, {}},
        {"Pixels from inches", {2, 5, 1}, {{Qt::Key_P}}, {2, 3, 1}, {}},
        {"Millimetres from pixels", {1, 3, 1}, {{Qt::Key_M}}, {1, 4, 1}, {}},
        {"Millimetres from millimetres", {2, 4, 1}, {{Qt::Key_M}}, {2, 4, 1}, {}},
        {"Millimetres from inches", {1, 5, 1}, {{Qt::Key_M}}, {1, 4, 1}, {}},
        {"Inches from pixels", {1, 3, 1}, {{Qt::Key_I}}, {1, 5, 1}, {}},
        {"Inches from millimetres", {2, 4, 1}, {{Qt::Key_I}}, {2, 5, 1}, {}},
        {"Inches from inches", {1, 5, 1}, {{Qt::Key_I}}, {1, 5, 1}, {}},
        {"Always on top once", {1, 3, 1}, {{Qt::Key_A, Qt::Key_Return}}, {1, 3, 0}, {}},
        {"Always on top twice",
         {1, 3, 1},
         {{Qt::Key_A, Qt::Key_Return}, {Qt::Key_A, Qt::Key_Return}},
         {1, 3, 1},
         {}},
        {"Always on top from normal", {2, 4, 0}, {{Qt::Key_A, Qt::Key_Return}}, {2, 4, 1}, {}},
        {"Options then Cancel", {1, 3, 1}, {{Qt::Key_O}}, {1, 3, 1}, cancelOptions},
        {"About then OK", {2, 3, 0}, {{Qt::Key_A, Qt::Key_A, Qt::Key_Return}}, {2, 3, 0}, okAbout},
        {"The menu closed by Esc", {1, 4, 1}, {{Qt::Key_Escape}}, {1, 4, 1}, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        StartRuler(row.before.ExitLayout());
        for (const Keys &keys : row.choices) {
            if (row.inDialog)
                WhenDialogShows(row.inDialog);
            ASSERT_TRUE(UseMenu(keys)) << "the menu opened";
        }
        ExpectMenuShows(row.after);
        EXPECT_EQ(frmRuler->Orientation, TOrientation{row.after.orientation});
        EXPECT_EQ(frmRuler->MeasureUnit, TMeasureUnit{row.after.unit});
        EXPECT_EQ(frmRuler->OnTop, row.after.onTop);
        EXPECT_EQ(frmRuler->FormStyle(), row.after.onTop ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal);
        EXPECT_EQ(frmRuler->geometry(), QRect(QPoint(437, 354), row.after.size()));
        EXPECT_TRUE(frmRuler->isVisible());
        EXPECT_TRUE(frmRuler->tmrPos->Enabled()) << "the readout follows the pointer again";

        UseMenu({Qt::Key_X});
        EXPECT_FALSE(frmRuler->isVisible());
        EXPECT_EQ(ReadIni(), row.after.ExitLayout());
        ShutDown();
    }
}

TEST_F(CommandTest, AHeldKeyRunsTheKeyHandlerOnceAtItsLastRelease)
{
    StartRuler("[Position]\nPositionX=100\nPositionY=100\n");
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier, QString(), true);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Home, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(frmRuler, &press);
        QApplication::sendEvent(frmRuler, &release);
    }
    EXPECT_EQ(frmRuler->Left(), 100) << "auto-repeat is no release";
    EXPECT_NE(frmRuler->DragMode, TDragMode::Frozen);
    QTest::keyRelease(frmRuler, Qt::Key_Home);
    EXPECT_EQ(frmRuler->Left(), 262);
}

TEST_F(CommandTest, WhileADialogIsShownTheRulerTakesNoClick)
{
    StartRuler("");
    bool menuShown = false;
    QObject::connect(frmRuler->Menu, &QMenu::aboutToShow, [&menuShown] { menuShown = true; });
    WhenDialogShows([this](QWidget *) {
        WhenMenuShows([](QWidget *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
        // Through the window system, as a real click comes, so that modality applies.
        QTest::mouseClick(frmRuler->windowHandle(), Qt::RightButton, {}, QPoint(150, 45));
        QTest::mouseClick(frmRuler->About->OkButton(), Qt::LeftButton);
    });
    frmRuler->ShowAbout();
    EXPECT_FALSE(menuShown);
    EXPECT_FALSE(frmRuler->About->isVisible());

    WhenMenuShows([](QWidget *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    QTest::mouseClick(frmRuler->windowHandle(), Qt::RightButton, {}, QPoint(150, 45));
    EXPECT_TRUE(menuShown) << "the same click reaches the ruler once the dialog is closed";
}

TEST_F(CommandTest, MenuOpenedDuringAStretchEndsTheStretch)
{
    StartRuler("[Position]\nPositionX=100\nPositionY=100\n");
    const QPoint rightEnd(298, 45);
    SetPointer(frmRuler->mapToGlobal(rightEnd));
    QTest::mousePress(frmRuler->imRuler, Qt::LeftButton, {}, rightEnd);
    SetPointer({500, 145});
    frmRuler->tmrMoveTimer();
    ASSERT_EQ(frmRuler->Width(), 400);
    WhenMenuShows([](QWidget *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    QTest::mousePress(frmRuler->imRuler, Qt::RightButton, {}, {150, 45});
    QTest::mouseRelease(frmRuler->imRuler, Qt::RightButton, {}, {150, 45});
    EXPECT_FALSE(frmRuler->tmrMove->Enabled());
    EXPECT_TRUE(frmRuler->tmrPos->Enabled());
    SetPointer({700, 145});
    QTest::qWait(30);
    EXPECT_EQ(frmRuler->geometry(), QRect(100, 100, 400, 90)) << "the end no longer follows the pointer";
}

TEST_F(CommandTest, OrientationRoundTripTradesWidthAndHeightAtTheSameCorner)
{
    StartRuler("[Position]\nPositionX=200\nPositionY=100\n");
    ClickRuler();
    Choose(frmRuler->Menu->OrientationItem(TOrientation::Vertical));
    EXPECT_EQ(frmRuler->geometry(), QRect(200, 100, 90, 300));
    EXPECT_EQ(frmRuler->SizeW, 90);
    EXPECT_EQ(frmRuler->SizeH, 300);
    EXPECT_EQ(frmRuler->Orientation, TOrientation::Vertical);
    EXPECT_TRUE(frmRuler->Menu->OrientationItem(TOrientation::Vertical)->isChecked());
    EXPECT_FALSE(frmRuler->Menu->OrientationItem(TOrientation::Horizontal)->isChecked());
    EXPECT_TRUE(frmRuler->Panel3->isVisibleTo(frmRuler));
    EXPECT_FALSE(frmRuler->Panel1->isVisibleTo(frmRuler));
    EXPECT_TRUE(frmRuler->Tmrupdate->Enabled());
    EXPECT_EQ(RulerPicture().size(), QSize(90, 300));

    ClickRuler();
    Choose(frmRuler->Menu->OrientationItem(TOrientation::Horizontal));
    EXPECT_EQ(frmRuler->geometry(), QRect(200, 100, 300, 90));
    EXPECT_EQ(frmRuler->Orientation, TOrientation::Horizontal);
}

TEST_F(CommandTest, OrientationBeforeAnyTickUsesTheWindowsOwnSize)
{
    StartRuler("[Position]\nPositionX=200\nPositionY=100\n");
    Choose(frmRuler->Menu->OrientationItem(TOrientation::Vertical));
    EXPECT_EQ(frmRuler->geometry(), QRect(200, 100, 90, 300));
}

TEST_F(CommandTest, SameOrientationChangesNoSizeButReloadsAndRedraws)
{
    StartRuler("[Position]\nPositionX=-500\nPositionY=100\n");
    Choose(frmRuler->Menu->OrientationItem(TOrientation::Horizontal));
    EXPECT_EQ(frmRuler->geometry(), QRect(-284, 100, 300, 90)) << "clamped onto the screen";
    EXPECT_TRUE(frmRuler->Menu->OrientationItem(TOrientation::Horizontal)->isChecked());
    EXPECT_TRUE(frmRuler->Tmrupdate->Enabled());
}

TEST_F(CommandTest, UnitCommandsMoveTheCheckMarkAndRedrawOnce)
{
    StartRuler("");
    for (const int unit : {4, 5, 5, 3}) {
        frmRuler->Tmrupdate->SetEnabled(false);
        Choose(frmRuler->Menu->UnitItem(TMeasureUnit{unit}));
        EXPECT_EQ(frmRuler->MeasureUnit, TMeasureUnit{unit});
        EXPECT_EQ(frmRuler->Menu->UnitItem(TMeasureUnit::Pixels)->isChecked(), unit == 3);
        EXPECT_EQ(frmRuler->Menu->UnitItem(TMeasureUnit::Millimetres)->isChecked(), unit == 4);
        EXPECT_EQ(frmRuler->Menu->UnitItem(TMeasureUnit::Inches)->isChecked(), unit == 5);
        EXPECT_TRUE(frmRuler->Tmrupdate->Enabled());
    }
}

TEST_F(CommandTest, UnitItemsCarryTheirFileCodesAndOnlyAMovedMarkChangesTheUnit)
{
    // A settings file naming no scale leaves the marks on Horizontal and Pixels.
    StartRuler("[Orientation]\nStartRuler=7\nStartMes=4\n");
    for (const ScaleUnit &unit : kUnits)
        EXPECT_EQ(frmRuler->Menu->UnitItem(unit.code)->data().toInt(), int(unit.code));
    ASSERT_TRUE(frmRuler->Menu->UnitItem(TMeasureUnit::Pixels)->isChecked());
    Choose(frmRuler->Menu->UnitItem(TMeasureUnit::Pixels));
    EXPECT_EQ(frmRuler->MeasureUnit, TMeasureUnit::Millimetres) << "the mark did not move";
    Choose(frmRuler->Menu->UnitItem(TMeasureUnit::Inches));
    EXPECT_EQ(frmRuler->MeasureUnit, TMeasureUnit::Inches);
}

TEST_F(CommandTest, HomeCentresAtTheSavedSizeUnclamped)
{
    StartRuler("[Position]\nPositionX=-900\nPositionY=100\n[RulerSize]\nsizew=700\n");
    QTest::keyClick(frmRuler, Qt::Key_Home);
    EXPECT_EQ(frmRuler->geometry(), QRect(262, 314, 700, 90));
    EXPECT_EQ(frmRuler->PositionX, 262);
    EXPECT_EQ(frmRuler->DragMode, TDragMode::Frozen);
}

TEST_F(CommandTest, AlwaysOnTopTwiceGivesBackTheFirstStateAndReshowsTheRuler)
{
    StartRuler("");
    frmRuler->LiveColours.LineColor = 0x00123456;
    Choose(frmRuler->Menu->AlwaysOnTopItem());
    EXPECT_EQ(frmRuler->OnTop, 0);
    EXPECT_FALSE(frmRuler->Menu->AlwaysOnTopItem()->isChecked());
    EXPECT_EQ(frmRuler->FormStyle(), TFormStyle::fsNormal);
    EXPECT_TRUE(frmRuler->isVisible());
    EXPECT_EQ(frmRuler->LiveColours.LineColor, frmRuler->LineColor) << "the show handler ran again";
    Choose(frmRuler->Menu->AlwaysOnTopItem());
    EXPECT_EQ(frmRuler->OnTop, 1);
    EXPECT_EQ(frmRuler->FormStyle(), TFormStyle::fsStayOnTop);
}

TEST_F(CommandTest, ExitSavesTwiceInTheExitLayout)
{
    StartRuler("");
    QDir().remove(IniPath());
    frmRuler->Exit();
    EXPECT_FALSE(frmRuler->isVisible());
    const QByteArray exitLayout = ExitLayout(kDefaultRulerState);
    EXPECT_EQ(ReadIni(), exitLayout);
    ShutDown();
    EXPECT_EQ(ReadIni(), exitLayout);
}

TEST_F(CommandTest, EscClosesAndOnlyTheDestroyHandlerSaves)
{
    StartRuler("");
    QDir().remove(IniPath());
    QTest::keyClick(frmRuler, Qt::Key_Escape);
    EXPECT_FALSE(frmRuler->isVisible());
    EXPECT_FALSE(QFile::exists(IniPath()));
    ShutDown();
    EXPECT_TRUE(ReadIni().startsWith("[Position]\r\nPositionX=437\r\nPositionY=354\r\n[Orientation]\r\n"));
}

TEST_F(CommandTest, AKeyReleaseWhosePressWentToTheMenuIsNotTheRulers)
{
    StartRuler("");
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Home}) {
        UseMenu({key, Qt::Key_Escape});
        const QRect before = frmRuler->geometry();
        QTest::keyRelease(frmRuler, key);
        EXPECT_TRUE(frmRuler->isVisible());
        EXPECT_EQ(frmRuler->geometry(), before);
        EXPECT_NE(frmRuler->DragMode, TDragMode::Frozen);
    }
    QTest::keyClick(frmRuler, Qt::Key_Escape);
    EXPECT_FALSE(frmRuler->isVisible());
}

TEST_F(CommandTest, ExitWhoseSaveFailsKeepsTheRulerOpen)
{
    StartRuler("");
    QDir().remove(IniPath());
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Ruler.ini")));
    Application->Guard([] { frmRuler->Exit(); });
    EXPECT_TRUE(frmRuler->isVisible());
    ASSERT_EQ(ErrorBoxLog().size(), 1u);
    EXPECT_EQ(ErrorBoxLog()[0], QStringLiteral("Unable to write to %1.").arg(IniPath()));
}

TEST(Shell, OnlyWebAddressesReachTheDesktop)
{
    EXPECT_TRUE(IsWebAddress(QStringLiteral("https://www.lintro.example/")));
    EXPECT_TRUE(IsWebAddress(QStringLiteral("http://lintro.example/ruler?x=1")));
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "https://",
                                "ftp://lintro.example/", "-e rm", ""})
        EXPECT_FALSE(IsWebAddress(QString::fromLatin1(address))) << address;
}

} // namespace
