/*
 * Drives a running ruler through its menu, keys and mouse, then checks that the menu's marks, the
 * model, the window and the settings file agree. A test starts the ruler from settings text, arms
 * a handler with whenMenuShows or whenDialogShows if something is about to open, and then makes
 * the choice. The arming has to come first, because the handler is what answers the menu or
 * dialog. shutDown ends a run and saves, so some tests read the file on both sides of it. The last
 * test needs no ruler and checks which strings count as web addresses.
 */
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

// Holds the codes of the settings file: orientation 1 is horizontal and 2 vertical, unit 3 is
// pixels, 4 millimetres and 5 inches, and onTop 1 keeps the ruler above other windows. size()
// takes any orientation but 1 as vertical.
struct MenuState {
    int orientation;
    int unit;
    int onTop;
    QSize size() const { return orientation == 1 ? QSize(300, 90) : QSize(90, 300); }
    // What Exit writes to a fresh file for a ruler in this state at the default place.
    QByteArray exitLayout() const
    {
        // The leading :: reaches the free function, which the member of the same name hides here.
        // {2, 4, 1} becomes the default place, on top, vertical, millimetres, 90 wide and 300
        // high.
        return ::exitLayout({kDefaultRulerState.positionX, kDefaultRulerState.positionY, onTop,
                             Orientation{orientation}, Unit{unit}, size().width(), size().height()});
    }
};

class CommandTest : public RulerFixture
{
protected:
    // A press and release in the middle of the ruler, as opening the menu takes.
    void clickRuler()
    {
        const QPoint middle(ruler().width() / 2, ruler().height() / 2);
        // dragToPointer works from this pointer, so it has to stand where the press lands;
        // otherwise the step below would drag the ruler away.
        setPointer(ruler().mapToGlobal(middle));
        QTest::mousePress(&ruler(), Qt::LeftButton, {}, middle);
        ruler().dragToPointer();
        // The release is reported at (1, 1), far from the press, and callers still expect the
        // ruler's corner where it was.
        QTest::mouseRelease(&ruler(), Qt::LeftButton, {}, QPoint(1, 1));
    }

    // The check marks show the orientation, the unit and the stacking, one mark per group.
    void expectMenuShows(const MenuState &state)
    {
        // Unmarked items are checked as well as the marked one, so a mark left behind in a group
        // fails the test even when the right item is marked too.
        const RulerMenu *menu = ruler().menu();
        EXPECT_EQ(menu->orientationItem(Orientation::Horizontal)->isChecked(), state.orientation == 1);
        EXPECT_EQ(menu->orientationItem(Orientation::Vertical)->isChecked(), state.orientation == 2);
        EXPECT_EQ(menu->unitItem(Unit::Pixels)->isChecked(), state.unit == 3);
        EXPECT_EQ(menu->unitItem(Unit::Millimetres)->isChecked(), state.unit == 4);
        EXPECT_EQ(menu->unitItem(Unit::Inches)->isChecked(), state.unit == 5);
        EXPECT_EQ(menu->alwaysOnTopItem()->isChecked(), state.onTop == 1);
    }

    // Reads the window's own flag, independent of the menu mark and the model value, so that the
    // three can be compared.
    bool staysOnTop() { return ruler().windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
};

// A row starts a ruler in one state, plays its menu choices, and compares marks, model, window and
// saved file with the state expected afterwards.
TEST_F(CommandTest, EveryItemChosenFromTheMenuGivesItsResultAndKeepsTheMarksTrue)
{
    // The widget passed in is ignored: the dialog is reached through app(), so a row must pair
    // this handler with the keys that open that very dialog.
    const auto cancelOptions = [this](QWidget *) {
        QTest::mouseClick(app().optionsDialog().cancelButton(), Qt::LeftButton);
    };
    const auto okAbout = [this](QWidget *) {
        QTest::mouseClick(app().aboutDialog().okButton(), Qt::LeftButton);
    };
    using Keys = std::vector<Qt::Key>;
    struct Row {
        const char *name;
        MenuState before;
        // The outer list holds one entry for an opening of the menu, the inner one the keys typed
        // in it. {{H}, {H}, {V}} opens the menu three times; {{A, Return}} opens it once and types
        // two keys.
        std::vector<Keys> choices;
        MenuState after;
        // Left empty when the choice opens no dialog; an empty std::function tests as false, so
        // nothing is armed for that row.
        std::function<void(QWidget *)> inDialog;
    };
    // A is shared by Always on top and About, so it moves the highlight and Return makes the
    // choice: A, Return reaches the first and A, A, Return the second. The other letters choose at
    // once.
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
        startRuler(row.before.exitLayout());
        for (const Keys &keys : row.choices) {
            // Armed again before an opening, since the choice itself brings up the dialog and the
            // handler has to be waiting to close it.
            if (row.inDialog)
                whenDialogShows(row.inDialog);
            ASSERT_TRUE(useMenu(keys)) << "the menu opened";
        }
        // Marks, model and window flag are checked separately because a command has to change them
        // together; one that updates the model but not the mark would pass a check of the model
        // alone.
        expectMenuShows(row.after);
        EXPECT_EQ(model().orientation, Orientation{row.after.orientation});
        EXPECT_EQ(model().unit, Unit{row.after.unit});
        EXPECT_EQ(model().onTop, row.after.onTop);
        EXPECT_EQ(staysOnTop(), row.after.onTop == 1);
        // The top left corner stays at (437, 354) in both orientations: turning trades the sides,
        // 300 x 90 for 90 x 300, without moving the ruler.
        EXPECT_EQ(ruler().geometry(), QRect(QPoint(437, 354), row.after.size()));
        EXPECT_TRUE(ruler().isVisible());
        EXPECT_TRUE(ruler().pointerTimer()->isActive()) << "the readout follows the pointer again";

        // Leaving through the menu writes the file, which must describe the state after the
        // choices. "Always on top once" starts from onTop 1 and so has to save 0.
        useMenu({Qt::Key_X});
        EXPECT_FALSE(ruler().isVisible());
        EXPECT_EQ(readIni(), row.after.exitLayout());
        // Ends this row's run, so that the next row starts a new ruler from its own settings.
        shutDown();
    }
}

// Holding a key sends pairs of press and release marked as auto-repeat. Home acts on the release,
// so without telling these apart the ruler would jump while the key is still down.
TEST_F(CommandTest, AHeldKeyRunsTheKeyHandlerOnceAtItsLastRelease)
{
    startRuler("[Position]\nPositionX=100\nPositionY=100\n");
    for (int repeat = 0; repeat < 3; ++repeat) {
        // The last argument marks the event as auto-repeat, which QTest's key functions do not
        // offer; hence the events are built and sent by hand.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier, QString(), true);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Home, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&ruler(), &press);
        QApplication::sendEvent(&ruler(), &release);
    }
    EXPECT_EQ(ruler().x(), 100) << "auto-repeat is no release";
    // Home leaves the drag mode Frozen, so any other mode is a second sign that its handler has
    // not run yet.
    EXPECT_NE(ruler().currentDragMode(), DragMode::Frozen);
    // No ordinary press comes before this one: the auto-repeat presses above are all the ruler
    // got, and the release still has to count. Home then gives x 262, the same as for the 700 wide
    // ruler in the test of Home.
    QTest::keyRelease(&ruler(), Qt::Key_Home);
    EXPECT_EQ(ruler().x(), 262);
}

TEST_F(CommandTest, WhileADialogIsShownTheRulerTakesNoClick)
{
    startRuler("");
    bool menuShown = false;
    QObject::connect(ruler().menu(), &QMenu::aboutToShow, [&menuShown] { menuShown = true; });
    // Runs while the About dialog is up. The right click must come before the click on OK, because
    // closing the dialog would let the ruler take clicks again and the check would prove nothing.
    whenDialogShows([this](QWidget *) {
        // If the click opened the menu after all, Esc would close it again and the test would go
        // on to fail at the check of menuShown.
        whenMenuShows([](QWidget *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
        // Through the window system, as a real click comes, so that modality applies.
        QTest::mouseClick(ruler().windowHandle(), Qt::RightButton, {}, QPoint(150, 45));
        QTest::mouseClick(app().aboutDialog().okButton(), Qt::LeftButton);
    });
    choose(ruler().menu()->aboutItem());
    EXPECT_FALSE(menuShown);
    EXPECT_FALSE(app().aboutDialog().isVisible());

    whenMenuShows([](QWidget *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    QTest::mouseClick(ruler().windowHandle(), Qt::RightButton, {}, QPoint(150, 45));
    EXPECT_TRUE(menuShown) << "the same click reaches the ruler once the dialog is closed";
}

TEST_F(CommandTest, MenuOpenedDuringAStretchEndsTheStretch)
{
    startRuler("[Position]\nPositionX=100\nPositionY=100\n");
    // Two pixels inside the right edge of a 300 wide ruler, where a press takes hold of the end
    // and stretches instead of moving.
    const QPoint rightEnd(298, 45);
    setPointer(ruler().mapToGlobal(rightEnd));
    QTest::mousePress(&ruler(), Qt::LeftButton, {}, rightEnd);
    setPointer({500, 145});
    ruler().dragToPointer();
    // The width is the pointer's distance from the left edge, 500 - 100 = 400, not the old width
    // plus the 102 pixels travelled since the press at 398.
    ASSERT_EQ(ruler().width(), 400);
    whenMenuShows([](QWidget *menu) { QTest::keyClick(menu, Qt::Key_Escape); });
    // The left button is still down at this point, so it is the menu and no release that has to
    // end the stretch.
    QTest::mousePress(&ruler(), Qt::RightButton, {}, {150, 45});
    QTest::mouseRelease(&ruler(), Qt::RightButton, {}, {150, 45});
    EXPECT_FALSE(ruler().dragTimer()->isActive());
    EXPECT_TRUE(ruler().pointerTimer()->isActive());
    // A stretch still running would make the ruler 700 - 100 = 600 wide. The wait gives timers a
    // chance to fire before the width is compared.
    setPointer({700, 145});
    QTest::qWait(30);
    EXPECT_EQ(ruler().geometry(), QRect(100, 100, 400, 90)) << "the end no longer follows the pointer";
}

TEST_F(CommandTest, OrientationRoundTripTradesWidthAndHeightAtTheSameCorner)
{
    startRuler("[Position]\nPositionX=200\nPositionY=100\n");
    // Puts a whole click with a drag step before the choice; the next test turns the ruler without
    // one, and both must trade the same sides.
    clickRuler();
    choose(ruler().menu()->orientationItem(Orientation::Vertical));
    EXPECT_EQ(ruler().geometry(), QRect(200, 100, 90, 300));
    EXPECT_EQ(model().size, QSize(90, 300));
    EXPECT_EQ(model().orientation, Orientation::Vertical);
    EXPECT_TRUE(ruler().menu()->orientationItem(Orientation::Vertical)->isChecked());
    EXPECT_FALSE(ruler().menu()->orientationItem(Orientation::Horizontal)->isChecked());
    EXPECT_TRUE(ruler().verticalLogo()->isVisibleTo(&ruler()));
    EXPECT_FALSE(ruler().horizontalLogo()->isVisibleTo(&ruler()));
    EXPECT_TRUE(ruler().readoutTimer()->isActive());
    expectFaceAndReadout(QSize(90, 300), Orientation::Vertical, Unit::Pixels);

    clickRuler();
    choose(ruler().menu()->orientationItem(Orientation::Horizontal));
    EXPECT_EQ(ruler().geometry(), QRect(200, 100, 300, 90));
    EXPECT_EQ(model().orientation, Orientation::Horizontal);
    expectFaceAndReadout(QSize(300, 90), Orientation::Horizontal, Unit::Pixels);
}

TEST_F(CommandTest, OrientationBeforeAnyTickUsesTheWindowsOwnSize)
{
    startRuler("[Position]\nPositionX=200\nPositionY=100\n");
    choose(ruler().menu()->orientationItem(Orientation::Vertical));
    EXPECT_EQ(ruler().geometry(), QRect(200, 100, 90, 300));
}

TEST_F(CommandTest, SameOrientationChangesNoSizeButReloadsAndRedraws)
{
    // A 300 wide ruler at -500 would end at -200, off the screen. It is pulled in to -284, which
    // leaves 16 pixels showing, and choosing the orientation it already has must keep that place.
    startRuler("[Position]\nPositionX=-500\nPositionY=100\n");
    choose(ruler().menu()->orientationItem(Orientation::Horizontal));
    EXPECT_EQ(ruler().geometry(), QRect(-284, 100, 300, 90)) << "clamped onto the screen";
    EXPECT_TRUE(ruler().menu()->orientationItem(Orientation::Horizontal)->isChecked());
    EXPECT_TRUE(ruler().readoutTimer()->isActive());
}

TEST_F(CommandTest, UnitCommandsMoveTheCheckMarkAndRedrawOnce)
{
    startRuler("");
    // From pixels the list takes two changes, a choice of the item already marked, and the way
    // back. The second 5 changes no unit but must still redraw.
    for (const int unit : {4, 5, 5, 3}) {
        SCOPED_TRACE(unit);
        // Stopped first, so that finding it active after the choice proves the command started it
        // again.
        ruler().readoutTimer()->stop();
        choose(ruler().menu()->unitItem(Unit{unit}));
        EXPECT_EQ(model().unit, Unit{unit});
        EXPECT_EQ(ruler().menu()->unitItem(Unit::Pixels)->isChecked(), unit == 3);
        EXPECT_EQ(ruler().menu()->unitItem(Unit::Millimetres)->isChecked(), unit == 4);
        EXPECT_EQ(ruler().menu()->unitItem(Unit::Inches)->isChecked(), unit == 5);
        EXPECT_TRUE(ruler().readoutTimer()->isActive());
        expectFaceAndReadout(QSize(300, 90), Orientation::Horizontal, Unit{unit});
    }
}

// The mark and the model can disagree: with orientation 7 the marks stay on their defaults while
// the model keeps unit 4 from the file. A choice compares marks, so the model changes when a mark
// moves.
TEST_F(CommandTest, UnitItemsCarryTheirFileCodesAndOnlyAMovedMarkChangesTheUnit)
{
    // A settings file naming no scale leaves the marks on Horizontal and Pixels.
    startRuler("[Orientation]\nStartRuler=7\nStartMes=4\n");
    for (const ScaleUnit &unit : kUnits)
        EXPECT_EQ(ruler().menu()->unitItem(unit.code)->data().toInt(), int(unit.code));
    ASSERT_TRUE(ruler().menu()->unitItem(Unit::Pixels)->isChecked());
    // Pixels is already marked, so this choice moves nothing and the model stays at millimetres,
    // although the item chosen says pixels.
    choose(ruler().menu()->unitItem(Unit::Pixels));
    EXPECT_EQ(model().unit, Unit::Millimetres) << "the mark did not move";
    choose(ruler().menu()->unitItem(Unit::Inches));
    EXPECT_EQ(model().unit, Unit::Inches);
}

TEST_F(CommandTest, HomeCentresAtTheSavedSizeUnclamped)
{
    startRuler("[Position]\nPositionX=-900\nPositionY=100\n[RulerSize]\nsizew=700\n");
    // keyClick sends press and release, and Home needs both. The new place ignores the saved -900,
    // keeps the saved width of 700 and ends at 262 + 700 = 962.
    QTest::keyClick(&ruler(), Qt::Key_Home);
    EXPECT_EQ(ruler().geometry(), QRect(262, 314, 700, 90));
    EXPECT_EQ(model().place, QPoint(262, 314));
    EXPECT_EQ(ruler().currentDragMode(), DragMode::Frozen);
}

// Live colours are those on show, loaded ones those read from the file. Changing the stacking flag
// hides a Qt window, so the ruler is shown again, and showing copies loaded over live.
TEST_F(CommandTest, AlwaysOnTopTwiceGivesBackTheFirstStateAndReshowsTheRuler)
{
    startRuler("");
    // A line colour on show that was never saved, as Options leaves one after Cancel.
    model().live.lineColour = QColor(0x56, 0x34, 0x12);
    // Writing to the model paints nothing by itself; the face has to be redrawn before the pixel
    // can show the new colour.
    ruler().redrawFace();
    const QPoint tick(5, 0);
    ASSERT_EQ(pixel(tick.x(), tick.y()), QColor(0x56, 0x34, 0x12));
    choose(ruler().menu()->alwaysOnTopItem());
    EXPECT_EQ(model().onTop, 0);
    EXPECT_FALSE(ruler().menu()->alwaysOnTopItem()->isChecked());
    EXPECT_FALSE(staysOnTop());
    EXPECT_TRUE(ruler().isVisible());
    EXPECT_EQ(model().live.lineColour, model().loaded.lineColour)
        << "showing again puts the loaded colours back";
    EXPECT_EQ(pixel(tick.x(), tick.y()), model().loaded.lineColour);
    choose(ruler().menu()->alwaysOnTopItem());
    EXPECT_EQ(model().onTop, 1);
    EXPECT_TRUE(staysOnTop());
    EXPECT_TRUE(ruler().isVisible());
}

TEST_F(CommandTest, ExitSavesTwiceInTheExitLayout)
{
    startRuler("");
    // With the file gone, Exit has to create it, so the order of sections and keys is its own and
    // not that of the starting text.
    QDir().remove(iniPath());
    choose(ruler().menu()->exitItem());
    EXPECT_FALSE(ruler().isVisible());
    const QByteArray exitBytes = exitLayout(kDefaultRulerState);
    EXPECT_EQ(readIni(), exitBytes);
    // The end of the run saves a second time over the file Exit wrote, and the bytes must come out
    // the same.
    shutDown();
    EXPECT_EQ(readIni(), exitBytes);
}

TEST_F(CommandTest, EscClosesAndOnlyTheEndOfTheRunSaves)
{
    startRuler("");
    QDir().remove(iniPath());
    QTest::keyClick(&ruler(), Qt::Key_Escape);
    EXPECT_FALSE(ruler().isVisible());
    // Closing with Esc writes nothing; the file appears when shutDown ends the run.
    EXPECT_FALSE(QFile::exists(iniPath()));
    shutDown();
    EXPECT_TRUE(readIni().startsWith("[Position]\r\nPositionX=437\r\nPositionY=354\r\n[Orientation]\r\n"));
}

// The menu takes the press, then closes, and the release arrives at the ruler. Were it to act on
// that, Esc would close it and Home would move and freeze it.
TEST_F(CommandTest, AKeyReleaseWhosePressWentToTheMenuIsNotTheRulers)
{
    startRuler("");
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Home}) {
        // The second Esc closes the menu in the Home round; in the Esc round the first key has
        // already done so.
        useMenu({key, Qt::Key_Escape});
        const QRect before = ruler().geometry();
        QTest::keyRelease(&ruler(), key);
        EXPECT_TRUE(ruler().isVisible());
        EXPECT_EQ(ruler().geometry(), before);
        EXPECT_NE(ruler().currentDragMode(), DragMode::Frozen);
    }
    QTest::keyClick(&ruler(), Qt::Key_Escape);
    EXPECT_FALSE(ruler().isVisible());
}

TEST_F(CommandTest, ExitWhoseSaveFailsKeepsTheRulerOpen)
{
    startRuler("");
    QDir().remove(iniPath());
    // A directory in the file's place makes the save fail. The file has to be removed first, since
    // mkdir fails where something of that name exists.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Ruler.ini")));
    choose(ruler().menu()->exitItem());
    EXPECT_TRUE(ruler().isVisible());
    ASSERT_EQ(errorBoxLog().size(), 1u);
    EXPECT_EQ(errorBoxLog()[0].toStdString(),
              QStringLiteral("Unable to write to %1.").arg(iniPath()).toStdString());
}

TEST_F(CommandTest, ADoubleClickOnTheShownLogoOpensTheHomePage)
{
    struct Row {
        const char *name;
        int orientation;
        // In the ruler's own coordinates. (25, 60) lies in the vertical logo, which spans y 17 to
        // 70, but below the horizontal one, which ends at 40; (50, 20) lies in the horizontal logo
        // but right of the vertical one, which ends at x 38.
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
        startRuler(MenuState{row.orientation, 3, 1}.exitLayout());
        // Made anew for a row, so its list starts empty and holds what this double click opened.
        BrowserSpy browser;
        setPointer(ruler().mapToGlobal(row.at));
        // Through the window system, which finds the logo under the pointer.
        QTest::mouseDClick(ruler().windowHandle(), Qt::LeftButton, {}, row.at);
        EXPECT_EQ(browser.opened, row.opens ? QList<QUrl>{QUrl(kHomePage)} : QList<QUrl>{});
        EXPECT_EQ(ruler().pos(), QPoint(437, 354)) << "a double click moves nothing";
        EXPECT_FALSE(ruler().dragTimer()->isActive());
        shutDown();
    }
}

TEST(Shell, OnlyWebAddressesReachTheDesktop)
{
    EXPECT_TRUE(isWebAddress(QStringLiteral("https://www.lintro.example/")));
    EXPECT_TRUE(isWebAddress(QStringLiteral("http://lintro.example/ruler?x=1")));
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "https://",
                                "ftp://lintro.example/", "-e rm", ""})
        EXPECT_FALSE(isWebAddress(QString::fromLatin1(address))) << address;
}

} // namespace
