/*
 * Drives a shown ruler with keys and checks that they do what its popup menu does. A test starts
 * the ruler, in most cases from a Ruler.ini it writes, sends input, and compares an Outcome, the
 * clipboard or the counts of signal spies. Key and menu are compared over two runs from the same
 * file, with shutDown between them, since the first command changes the state. Where a menu may
 * open, whenMenuShows is set up before the key goes out, because its callback is what answers the
 * menu.
 */
#include "core/ScaleUnit.h"
#include "measure/MeasureOverlay.h"
#include "platform/PointerTimer.h"
#include "ruler/RulerWindow.h"
#include "support/IniLayouts.h"
#include "support/RulerFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// The keys that stand for the popup menu's items, on a shown ruler.
class MenuKeyTest : public RulerFixture
{
protected:
    // A run from a Ruler.ini of these bytes, however the last run left the file.
    void startFrom(const QByteArray &ini)
    {
        writeIni(ini);
        startRuler();
    }
    // Presses and releases a key on the ruler as the window system delivers it, through
    // Qt's shortcuts first; then lets a command the key asked for run.
    void typeOnRuler(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(&ruler(), key, modifiers);
        QCoreApplication::processEvents();
    }
    // What the user sees of the ruler and what Exit would save.
    struct Outcome {
        QRect geometry;
        SavedState state;
        bool verticalMarked;
        Unit markedUnit;
    };
    Outcome outcome()
    {
        const RulerMenu *menu = ruler().menu();
        // Stays at the value-initialised unit when no item is checked, so two outcomes without a
        // mark compare equal; were several checked, the last of them in kUnits would count.
        Unit marked{};
        for (const ScaleUnit &unit : kUnits)
            if (menu->unitItem(unit.code)->isChecked())
                marked = unit.code;
        return {ruler().geometry(), SavedState::of(model()),
                menu->orientationItem(Orientation::Vertical)->isChecked(), marked};
    }
    void expectSame(const Outcome &byKey, const Outcome &byMenu)
    {
        EXPECT_EQ(byKey.geometry, byMenu.geometry);
        EXPECT_EQ(byKey.state.fields(), byMenu.state.fields());
        EXPECT_EQ(byKey.verticalMarked, byMenu.verticalMarked);
        EXPECT_EQ(byKey.markedUnit, byMenu.markedUnit);
    }
    // Lets the readout poll the pointer and draw what it reads.
    void pointAt(QPoint screenPoint)
    {
        setPointer(screenPoint);
        // The spy is made after the pointer is set, so the timeout it waits for comes after the
        // new position. A failed ASSERT here leaves only this helper; the calling test goes on.
        QSignalSpy polls(ruler().pointerTimer(), &PointerTimer::timeout);
        ASSERT_TRUE(polls.wait(2000)) << "the pointer was read";
        ASSERT_TRUE(QTest::qWaitFor([this] { return !ruler().readoutTimer()->isActive(); }));
    }
};

TEST_F(MenuKeyTest, TheMenuKeyAndShiftF10OpenTheMenuAtThePointerOnTheRulerElseInsideItsCorner)
{
    struct Row {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint pointer;
        QPoint menuAt;
    };
    // The default ruler lies at (437, 354) and is 300 x 90, so its columns run from 437 to 736: x
    // = 736 is still on it, 737 is not. Off the ruler the menu goes to (441, 358), 4 pixels in and
    // 4 down from the corner.
    const Row rows[] = {
        {"Menu, pointer on the ruler", Qt::Key_Menu, {}, {500, 380}, {500, 380}},
        {"Shift+F10, pointer on the ruler", Qt::Key_F10, Qt::ShiftModifier, {736, 360}, {736, 360}},
        {"Menu, pointer away", Qt::Key_Menu, {}, {100, 100}, {441, 358}},
        {"Shift+F10, pointer just past the end", Qt::Key_F10, Qt::ShiftModifier, {737, 400}, {441, 358}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        startFrom("");
        setPointer(row.pointer);
        // Empty until a menu shows, so a key that opens none fails the comparison with menuAt.
        std::optional<QPoint> openedAt;
        // Runs while the menu is up. V picks &Vertical, which shows that a menu opened by a key
        // takes keys itself.
        whenMenuShows([&openedAt](QWidget *menu) {
            openedAt = menu->pos();
            QTest::keyClick(menu, Qt::Key_V);
        });
        typeOnRuler(row.key, row.modifiers);
        EXPECT_EQ(openedAt, row.menuAt);
        EXPECT_EQ(ruler().geometry(), QRect(437, 354, 90, 300)) << "V in the menu turned the ruler";
        EXPECT_EQ(model().orientation, Orientation::Vertical);
        shutDown();
    }
}

TEST_F(MenuKeyTest, EscClosesAKeyOpenedMenuAndItsReleaseLeavesTheRulerRunning)
{
    startFrom("");
    for (const Qt::Key key : {Qt::Key_Menu, Qt::Key_F10}) {
        bool opened = false;
        whenMenuShows([&opened](QWidget *menu) {
            opened = true;
            // Only the press goes to the menu. The release is sent to the ruler further down, as
            // when the user lets go of Esc after the menu has gone.
            QTest::keyPress(menu, Qt::Key_Escape);
        });
        typeOnRuler(key, key == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier);
        ASSERT_TRUE(opened);
        EXPECT_FALSE(QApplication::activePopupWidget());
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&ruler(), &release);
        EXPECT_TRUE(ruler().isVisible()) << "the Esc was the menu's";
    }
    EXPECT_EQ(SavedState::of(model()).fields(), kDefaultRulerState.fields());
    typeOnRuler(Qt::Key_Escape);
    EXPECT_FALSE(ruler().isVisible()) << "an Esc of the ruler's own still ends it";
}

// R and U give what the menu's items give, from any start, marks and the saved file included.
TEST_F(MenuKeyTest, RAndUDoWhatTheMenusOrientationAndNextUnitItemsDo)
{
    // The mnemonic picks the menu item in the first run, and the key has to match it in the
    // second. A null geometry means that only the two runs are compared.
    struct Row {
        const char *name;
        QByteArray ini;
        Qt::Key key;
        Qt::Key mnemonic;
        QRect geometry;
    };
    const QByteArray vertical = "[Orientation]\nStartRuler=2\nStartMes=5\n[RulerSize]\nsizew=90\nsizeh=300\n";
    const QByteArray offScreen = "[Position]\nPositionX=-500\nPositionY=100\n";
    const QByteArray noScale = "[Orientation]\nStartRuler=1\nStartMes=9\n";
    const QByteArray noOrientation = "[Orientation]\nStartRuler=7\nStartMes=4\n";
    // U from inches expects P, so the units wrap round. Both files with an unknown code expect M
    // after U, even the one whose StartMes is already 4. The ruler from x = -500 ends at x = -74,
    // where its 90 columns reach x = 15, so 16 of them lie from zero on.
    const Row rows[] = {
        {"R, horizontal", "", Qt::Key_R, Qt::Key_V, {437, 354, 90, 300}},
        {"R, vertical", vertical, Qt::Key_R, Qt::Key_H, {437, 354, 300, 90}},
        {"R, off the screen", offScreen, Qt::Key_R, Qt::Key_V, {-74, 100, 90, 300}},
        {"R, a unit without a scale", noScale, Qt::Key_R, Qt::Key_V, {}},
        {"R, no orientation", noOrientation, Qt::Key_R, Qt::Key_V, {}},
        {"U, pixels", "", Qt::Key_U, Qt::Key_M, {437, 354, 300, 90}},
        {"U, inches", vertical, Qt::Key_U, Qt::Key_P, {437, 354, 90, 300}},
        {"U, a unit without a scale", noScale, Qt::Key_U, Qt::Key_M, {}},
        {"U, no orientation", noOrientation, Qt::Key_U, Qt::Key_M, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        startFrom(row.ini);
        const Outcome before = outcome();
        ASSERT_TRUE(useMenu({row.mnemonic}));
        const Outcome byMenu = outcome();
        shutDown();
        // Writes the same file again, so the key starts from where the menu started, not from what
        // the first run left.
        startFrom(row.ini);
        typeOnRuler(row.key);
        expectSame(outcome(), byMenu);
        if (!row.geometry.isNull()) {
            EXPECT_EQ(ruler().geometry(), row.geometry);
        }
        for (const Qt::KeyboardModifiers held : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
            SCOPED_TRACE(held.toInt());
            typeOnRuler(row.key, held);
            expectSame(outcome(), byMenu);
        }
        // These make three plain presses in all. U goes pixels, millimetres, inches, pixels; three
        // turns leave the ruler turned, so R is compared with the result of one turn, not with the
        // start.
        typeOnRuler(row.key);
        typeOnRuler(row.key);
        if (row.key == Qt::Key_U) {
            EXPECT_EQ(outcome().markedUnit, before.markedUnit) << "three steps go round the units";
        } else {
            EXPECT_EQ(ruler().geometry(), byMenu.geometry) << "two more turns give it back";
        }
        shutDown();
    }
}

TEST_F(MenuKeyTest, AHeldKeyOrOneTypedDuringADragTurnsNothing)
{
    startRuler();
    // Sent by hand, since a typed key would bring its release and this one has to stay held.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"));
    QApplication::sendEvent(&ruler(), &press);
    QCoreApplication::processEvents();
    ASSERT_EQ(model().orientation, Orientation::Vertical);
    // The odd number matters: three obeyed repeats would end horizontal, while two would cancel
    // out and go unnoticed.
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent again(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QStringLiteral("r"), true);
        QApplication::sendEvent(&ruler(), &again);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(model().orientation, Orientation::Vertical) << "one turn for one press";
    EXPECT_EQ(ruler().geometry(), QRect(437, 354, 90, 300));

    // Both points name one spot, as 437 + 43 = 480 and 354 + 46 = 400. The button stays down until
    // the keys have been typed.
    setPointer({480, 400});
    QTest::mousePress(&ruler(), Qt::LeftButton, {}, {43, 46});
    bool menuShown = false;
    whenMenuShows([&menuShown](QWidget *menu) {
        menuShown = true;
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    for (const Qt::Key key : {Qt::Key_R, Qt::Key_U, Qt::Key_Menu})
        typeOnRuler(key);
    QTest::mouseRelease(&ruler(), Qt::LeftButton, {}, {43, 46});
    EXPECT_FALSE(menuShown);
    EXPECT_EQ(model().orientation, Orientation::Vertical);
    EXPECT_EQ(model().unit, Unit::Pixels);
}

TEST_F(MenuKeyTest, TheItemsWithAKeyShowItInTheShortcutColumnAndTheRestShowNone)
{
    startRuler();
    QStringList shown;
    for (const QAction *item : ruler().menu()->actions()) {
        if (item->isSeparator())
            continue;
        // Qt draws what follows a tab in a menu text in the shortcut column, so a tab could show a
        // key that the action itself does not carry.
        EXPECT_FALSE(item->text().contains(u'\t')) << "the key is no part of the caption";
        const QString key = item->shortcut().toString();
        shown.append(item->text() + (key.isEmpty() ? QString() : u'=' + key));
        if (!key.isEmpty()) {
            // Qt can leave shortcuts out of context menus, so a key that is set is not yet one the
            // user sees.
            EXPECT_TRUE(item->isShortcutVisibleInContextMenu()) << item->text().toStdString();
        }
    }
    // One string for the whole menu also pins the order of the items and the mnemonic letters that
    // other tests press.
    EXPECT_EQ(shown.join(u' ').toStdString(),
              "&Horizontal &Vertical &Pixels &Millimeters &Inches &Options... "
              "&Always on top E&xit &About &Copy reading=Ctrl+C M&easure=M");
}

// The ruler's key table acts on each key, once a press; the shortcut the menu shows never
// runs its item, on the ruler or in measure mode, where Ctrl+C and M mean its own commands.
TEST_F(MenuKeyTest, TheKeysTheMenuShowsActOnceAndNeverThroughTheItems)
{
    startFrom("");
    const RulerMenu *menu = ruler().menu();
    // Counting triggered on the items tells a command run through its shortcut from the same
    // command run by the key table.
    QSignalSpy measureItem(menu->measureItem(), &QAction::triggered);
    QSignalSpy copyItem(menu->copyReadingItem(), &QAction::triggered);
    QSignalSpy asked(&ruler(), &RulerWindow::measureModeAsked);
    pointAt({437 + 137, 380});
    QSignalSpy copies(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    typeOnRuler(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(copies.count(), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "137 pixels");

    typeOnRuler(Qt::Key_M);
    MeasureOverlay *overlay = shownMeasureMode();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(asked.count(), 1);
    QTest::keyClick(overlay, Qt::Key_C, Qt::ControlModifier);
    // The press closes measure mode; the repeats stand for a user who keeps M down and must not
    // make the ruler open it again.
    QTest::keyPress(overlay, Qt::Key_M);
    for (int repeat = 0; repeat < 3; ++repeat)
        QTest::simulateEvent(overlay, true, Qt::Key_M, {}, QStringLiteral("m"), true);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !app().measure(); })) << "M closed measure mode";
    // Leaves time for a late request to arrive before the count is read.
    QTest::qWait(20);
    EXPECT_EQ(asked.count(), 1) << "a held M in measure mode asks nothing of the ruler";
    EXPECT_EQ(measureItem.count(), 0);
    EXPECT_EQ(copyItem.count(), 0);
}

// The menu opens with the pointer in the middle of the ruler, where both copy from.
TEST_F(MenuKeyTest, CopyReadingCopiesWhatCtrlCCopies)
{
    const QByteArray rows[] = {"", "[Orientation]\nStartRuler=2\nStartMes=5\n",
                               "[Orientation]\nStartRuler=1\nStartMes=4\n",
                               "[Orientation]\nStartRuler=1\nStartMes=9\n"};
    for (const QByteArray &ini : rows) {
        SCOPED_TRACE(ini.toStdString());
        startFrom(ini);
        pointAt(ruler().mapToGlobal(QPoint(ruler().width() / 2, ruler().height() / 2)));
        // Without a readout nothing is to be copied, so the text put on the clipboard beforehand
        // is expected to survive. On the default ruler, 300 wide, the middle reads 150 pixels.
        const QString shown =
            ruler().shownReadout() ? ruler().shownReadout()->position.text : QStringLiteral("untouched");
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        typeOnRuler(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), shown);
        // Replaces what Ctrl+C copied, which would otherwise let a menu item that copies nothing
        // pass.
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        ASSERT_TRUE(useMenu({Qt::Key_C}));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), shown) << "the reading the readout shows";
        shutDown();
    }
}

} // namespace
