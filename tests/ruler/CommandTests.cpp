#include "core/HomePage.h"
#include "core/ScaleUnit.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/OptionsDialog.h"
#include "platform/PointerTimer.h"
#include "platform/Shell.h"
#include "ruler/Face.h"
#include "ruler/RulerWindow.h"
#include "support/IniLayouts.h"
#include "support/RulerFixture.h"
#include "support/Spies.h"
#include "support/TestLog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QUrl>

namespace {

struct MenuState {
    int orientation;
    int unit;
    int onTop;
    QSize size() const { return orientation == 1 ? QSize(300, 90) : QSize(90, 300); }
    // What Exit writes to a fresh file for a ruler in this state at the default place.
    QByteArray ExitLayout() const
    {
        return ::ExitLayout({kDefaultRulerState.positionX, kDefaultRulerState.positionY, onTop,
                             Orientation{orientation}, Unit{unit}, size().width(), size().height()});
    }
};

class CommandTest : public RulerFixture
{
protected:
    // A press and release in the middle of the ruler, as opening the menu takes.
    void ClickRuler()
    {
        const QPoint middle(Ruler().width() / 2, Ruler().height() / 2);
        SetPointer(Ruler().mapToGlobal(middle));
        QTest::mousePress(&Ruler(), Qt::LeftButton, {}, middle);
        Ruler().DragToPointer();
        QTest::mouseRelease(&Ruler(), Qt::LeftButton, {}, QPoint(1, 1));
    }

    // The check marks show the orientation, the unit and the stacking, one mark per group.
    void ExpectMenuShows(const MenuState &state)
    {
        const RulerMenu *menu = Ruler().Menu();
        EXPECT_EQ(menu->OrientationItem(Orientation::Horizontal)->isChecked(), state.orientation == 1);
        EXPECT_EQ(menu->OrientationItem(Orientation::Vertical)->isChecked(), state.orientation == 2);
        EXPECT_EQ(menu->UnitItem(Unit::Pixels)->isChecked(), state.unit == 3);
        EXPECT_EQ(menu->UnitItem(Unit::Millimetres)->isChecked(), state.unit == 4);
        EXPECT_EQ(menu->UnitItem(Unit::Inches)->isChecked(), state.unit == 5);
        EXPECT_EQ(menu->AlwaysOnTopItem()->isChecked(), state.onTop == 1);
    }

    bool StaysOnTop() { return Ruler().windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
};

TEST_F(CommandTest, EveryItemChosenFromTheMenuGivesItsResultAndKeepsTheMarksTrue)
{
    const auto cancelOptions = [this](QWidget *) {
        QTest::mouseClick(App().Options().CancelButton(), Qt::LeftButton);
    };
    const auto okAbout = [this](QWidget *) { QTest::mouseClick(App().About().OkButton(), Qt::LeftButton); };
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
        EXPECT_EQ(Model().orientation, Orientation{row.after.orientation});
        EXPECT_EQ(Model().unit, Unit{row.after.unit});
        EXPECT_EQ(Model().onTop, row.after.onTop);
        EXPECT_EQ(StaysOnTop(), row.after.onTop == 1);
        EXPECT_EQ(Ruler().geometry(), QRect(QPoint(437, 354), row.after.size()));
        EXPECT_TRUE(Ruler().isVisible());
        EXPECT_TRUE(Ruler().PointerClock()->isActive()) << "the readout follows the pointer again";

        UseMenu({Qt::Key_X});
        EXPECT_FALSE(Ruler().isVisible());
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
        QApplication::sendEvent(&Ruler(), &press);
        QApplication::sendEvent(&Ruler(), &release);
    }
    EXPECT_EQ(Ruler().x(), 100) << "auto-repeat is no release";
    EXPECT_NE(Ruler().CurrentDragMode(), DragMode::Frozen);
    QTest::keyRelease(&Ruler(), Qt::Key_Home);
    EXPECT_EQ(Ruler().x(), 262);
}

TEST_F(CommandTest, WhileADialogIsShownTheRulerTakesNoClick)
{
    StartRuler("");
    bool menuShown = false;
    QObject::connect(Ruler().Menu(), &QMenu::aboutToShow, [&menuShown] { menuShown = true; });
    WhenDialogShows([this](QWidget *) {
        WhenMenuShows([](QWidget *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
        // Through the window system, as a real click comes, so that modality applies.
        QTest::mouseClick(Ruler().windowHandle(), Qt::RightButton, {}, QPoint(150, 45));
        QTest::mouseClick(App().About().OkButton(), Qt::LeftButton);
    });
    Choose(Ruler().Menu()->AboutItem());
    EXPECT_FALSE(menuShown);
    EXPECT_FALSE(App().About().isVisible());

    WhenMenuShows([](QWidget *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    QTest::mouseClick(Ruler().windowHandle(), Qt::RightButton, {}, QPoint(150, 45));
    EXPECT_TRUE(menuShown) << "the same click reaches the ruler once the dialog is closed";
}

TEST_F(CommandTest, MenuOpenedDuringAStretchEndsTheStretch)
{
    StartRuler("[Position]\nPositionX=100\nPositionY=100\n");
    const QPoint rightEnd(298, 45);
    SetPointer(Ruler().mapToGlobal(rightEnd));
    QTest::mousePress(&Ruler(), Qt::LeftButton, {}, rightEnd);
    SetPointer({500, 145});
    Ruler().DragToPointer();
    ASSERT_EQ(Ruler().width(), 400);
    WhenMenuShows([](QWidget *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    QTest::mousePress(&Ruler(), Qt::RightButton, {}, {150, 45});
    QTest::mouseRelease(&Ruler(), Qt::RightButton, {}, {150, 45});
    EXPECT_FALSE(Ruler().DragClock()->isActive());
    EXPECT_TRUE(Ruler().PointerClock()->isActive());
    SetPointer({700, 145});
    QTest::qWait(30);
    EXPECT_EQ(Ruler().geometry(), QRect(100, 100, 400, 90)) << "the end no longer follows the pointer";
}

TEST_F(CommandTest, OrientationRoundTripTradesWidthAndHeightAtTheSameCorner)
{
    StartRuler("[Position]\nPositionX=200\nPositionY=100\n");
    ClickRuler();
    Choose(Ruler().Menu()->OrientationItem(Orientation::Vertical));
    EXPECT_EQ(Ruler().geometry(), QRect(200, 100, 90, 300));
    EXPECT_EQ(Model().size, QSize(90, 300));
    EXPECT_EQ(Model().orientation, Orientation::Vertical);
    EXPECT_TRUE(Ruler().Menu()->OrientationItem(Orientation::Vertical)->isChecked());
    EXPECT_FALSE(Ruler().Menu()->OrientationItem(Orientation::Horizontal)->isChecked());
    EXPECT_TRUE(Ruler().VerticalLogo()->isVisibleTo(&Ruler()));
    EXPECT_FALSE(Ruler().HorizontalLogo()->isVisibleTo(&Ruler()));
    EXPECT_TRUE(Ruler().ReadoutClock()->isActive());
    ExpectFaceAndReadout(QSize(90, 300), Orientation::Vertical, Unit::Pixels);

    ClickRuler();
    Choose(Ruler().Menu()->OrientationItem(Orientation::Horizontal));
    EXPECT_EQ(Ruler().geometry(), QRect(200, 100, 300, 90));
    EXPECT_EQ(Model().orientation, Orientation::Horizontal);
    ExpectFaceAndReadout(QSize(300, 90), Orientation::Horizontal, Unit::Pixels);
}

TEST_F(CommandTest, OrientationBeforeAnyTickUsesTheWindowsOwnSize)
{
    StartRuler("[Position]\nPositionX=200\nPositionY=100\n");
    Choose(Ruler().Menu()->OrientationItem(Orientation::Vertical));
    EXPECT_EQ(Ruler().geometry(), QRect(200, 100, 90, 300));
}

TEST_F(CommandTest, SameOrientationChangesNoSizeButReloadsAndRedraws)
{
    StartRuler("[Position]\nPositionX=-500\nPositionY=100\n");
    Choose(Ruler().Menu()->OrientationItem(Orientation::Horizontal));
    EXPECT_EQ(Ruler().geometry(), QRect(-284, 100, 300, 90)) << "clamped onto the screen";
    EXPECT_TRUE(Ruler().Menu()->OrientationItem(Orientation::Horizontal)->isChecked());
    EXPECT_TRUE(Ruler().ReadoutClock()->isActive());
}

TEST_F(CommandTest, UnitCommandsMoveTheCheckMarkAndRedrawOnce)
{
    StartRuler("");
    for (const int unit : {4, 5, 5, 3}) {
        SCOPED_TRACE(unit);
        Ruler().ReadoutClock()->stop();
        Choose(Ruler().Menu()->UnitItem(Unit{unit}));
        EXPECT_EQ(Model().unit, Unit{unit});
        EXPECT_EQ(Ruler().Menu()->UnitItem(Unit::Pixels)->isChecked(), unit == 3);
        EXPECT_EQ(Ruler().Menu()->UnitItem(Unit::Millimetres)->isChecked(), unit == 4);
        EXPECT_EQ(Ruler().Menu()->UnitItem(Unit::Inches)->isChecked(), unit == 5);
        EXPECT_TRUE(Ruler().ReadoutClock()->isActive());
        ExpectFaceAndReadout(QSize(300, 90), Orientation::Horizontal, Unit{unit});
    }
}

TEST_F(CommandTest, UnitItemsCarryTheirFileCodesAndOnlyAMovedMarkChangesTheUnit)
{
    // A settings file naming no scale leaves the marks on Horizontal and Pixels.
    StartRuler("[Orientation]\nStartRuler=7\nStartMes=4\n");
    for (const ScaleUnit &unit : kUnits)
        EXPECT_EQ(Ruler().Menu()->UnitItem(unit.code)->data().toInt(), int(unit.code));
    ASSERT_TRUE(Ruler().Menu()->UnitItem(Unit::Pixels)->isChecked());
    Choose(Ruler().Menu()->UnitItem(Unit::Pixels));
    EXPECT_EQ(Model().unit, Unit::Millimetres) << "the mark did not move";
    Choose(Ruler().Menu()->UnitItem(Unit::Inches));
    EXPECT_EQ(Model().unit, Unit::Inches);
}

TEST_F(CommandTest, HomeCentresAtTheSavedSizeUnclamped)
{
    StartRuler("[Position]\nPositionX=-900\nPositionY=100\n[RulerSize]\nsizew=700\n");
    QTest::keyClick(&Ruler(), Qt::Key_Home);
    EXPECT_EQ(Ruler().geometry(), QRect(262, 314, 700, 90));
    EXPECT_EQ(Model().place, QPoint(262, 314));
    EXPECT_EQ(Ruler().CurrentDragMode(), DragMode::Frozen);
}

TEST_F(CommandTest, AlwaysOnTopTwiceGivesBackTheFirstStateAndReshowsTheRuler)
{
    StartRuler("");
    // A line colour on show that was never saved, as Options leaves one after Cancel.
    Model().live.lineColour = QColor(0x56, 0x34, 0x12);
    Ruler().RedrawFace();
    const QPoint tick(5, 0);
    ASSERT_EQ(Pixel(tick.x(), tick.y()), QColor(0x56, 0x34, 0x12));
    Choose(Ruler().Menu()->AlwaysOnTopItem());
    EXPECT_EQ(Model().onTop, 0);
    EXPECT_FALSE(Ruler().Menu()->AlwaysOnTopItem()->isChecked());
    EXPECT_FALSE(StaysOnTop());
    EXPECT_TRUE(Ruler().isVisible());
    EXPECT_EQ(Model().live.lineColour, Model().loaded.lineColour)
        << "showing again puts the loaded colours back";
    EXPECT_EQ(Pixel(tick.x(), tick.y()), Model().loaded.lineColour);
    Choose(Ruler().Menu()->AlwaysOnTopItem());
    EXPECT_EQ(Model().onTop, 1);
    EXPECT_TRUE(StaysOnTop());
    EXPECT_TRUE(Ruler().isVisible());
}

TEST_F(CommandTest, ExitSavesTwiceInTheExitLayout)
{
    StartRuler("");
    QDir().remove(IniPath());
    Choose(Ruler().Menu()->ExitItem());
    EXPECT_FALSE(Ruler().isVisible());
    const QByteArray exitLayout = ExitLayout(kDefaultRulerState);
    EXPECT_EQ(ReadIni(), exitLayout);
    ShutDown();
    EXPECT_EQ(ReadIni(), exitLayout);
}

TEST_F(CommandTest, EscClosesAndOnlyTheEndOfTheRunSaves)
{
    StartRuler("");
    QDir().remove(IniPath());
    QTest::keyClick(&Ruler(), Qt::Key_Escape);
    EXPECT_FALSE(Ruler().isVisible());
    EXPECT_FALSE(QFile::exists(IniPath()));
    ShutDown();
    EXPECT_TRUE(ReadIni().startsWith("[Position]\r\nPositionX=437\r\nPositionY=354\r\n[Orientation]\r\n"));
}

TEST_F(CommandTest, AKeyReleaseWhosePressWentToTheMenuIsNotTheRulers)
{
    StartRuler("");
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Home}) {
        UseMenu({key, Qt::Key_Escape});
        const QRect before = Ruler().geometry();
        QTest::keyRelease(&Ruler(), key);
        EXPECT_TRUE(Ruler().isVisible());
        EXPECT_EQ(Ruler().geometry(), before);
        EXPECT_NE(Ruler().CurrentDragMode(), DragMode::Frozen);
    }
    QTest::keyClick(&Ruler(), Qt::Key_Escape);
    EXPECT_FALSE(Ruler().isVisible());
}

TEST_F(CommandTest, ExitWhoseSaveFailsKeepsTheRulerOpen)
{
    StartRuler("");
    QDir().remove(IniPath());
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Ruler.ini")));
    Choose(Ruler().Menu()->ExitItem());
    EXPECT_TRUE(Ruler().isVisible());
    ASSERT_EQ(ErrorBoxLog().size(), 1u);
    EXPECT_EQ(ErrorBoxLog()[0].toStdString(),
              QStringLiteral("Unable to write to %1.").arg(IniPath()).toStdString());
}

TEST_F(CommandTest, ADoubleClickOnTheShownLogoOpensTheHomePage)
{
    struct Row {
        const char *name;
        int orientation;
        QPoint at;
        bool opens;
    };
    // The logos' places: horizontal (3, 16) 54 x 25, vertical (15, 17) 24 x 54.
    const Row rows[] = {
        {"the horizontal logo", 1, {30, 28}, true},
        {"where the hidden vertical logo stands", 1, {25, 60}, false},
        {"the face of a horizontal ruler", 1, {150, 60}, false},
        {"the vertical logo", 2, {25, 60}, true},
        {"where the hidden horizontal logo stands", 2, {50, 20}, false},
        {"the face of a vertical ruler", 2, {45, 150}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        StartRuler(MenuState{row.orientation, 3, 1}.ExitLayout());
        BrowserSpy browser;
        SetPointer(Ruler().mapToGlobal(row.at));
        // Through the window system, which finds the logo under the pointer.
        QTest::mouseDClick(Ruler().windowHandle(), Qt::LeftButton, {}, row.at);
        EXPECT_EQ(browser.opened, row.opens ? QList<QUrl>{QUrl(kHomePage)} : QList<QUrl>{});
        EXPECT_EQ(Ruler().pos(), QPoint(437, 354)) << "a double click moves nothing";
        EXPECT_FALSE(Ruler().DragClock()->isActive());
        ShutDown();
    }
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
