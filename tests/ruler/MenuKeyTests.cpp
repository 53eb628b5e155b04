#include "measure/MeasureOverlay.h"
#include "platform/PointerTimer.h"
#include "ruler/RulerWindow.h"
#include "support/RulerFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// The keys that the popup menu's items show, on a shown ruler.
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
    // Lets the readout poll the pointer and draw what it reads.
    void pointAt(QPoint screenPoint)
    {
        setPointer(screenPoint);
        QSignalSpy polls(ruler().pointerTimer(), &PointerTimer::timeout);
        ASSERT_TRUE(polls.wait(2000)) << "the pointer was read";
        ASSERT_TRUE(QTest::qWaitFor([this] { return !ruler().readoutTimer()->isActive(); }));
    }
};

TEST_F(MenuKeyTest, TheItemsWithAKeyShowItInTheShortcutColumnAndTheRestShowNone)
{
    startRuler();
    QStringList shown;
    for (const QAction *item : ruler().menu()->actions()) {
        if (item->isSeparator())
            continue;
        EXPECT_FALSE(item->text().contains(u'\t')) << "the key is no part of the caption";
        const QString key = item->shortcut().toString();
        shown.append(item->text() + (key.isEmpty() ? QString() : u'=' + key));
        if (!key.isEmpty()) {
            EXPECT_TRUE(item->isShortcutVisibleInContextMenu()) << item->text().toStdString();
        }
    }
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
    QTest::keyPress(overlay, Qt::Key_M);
    for (int repeat = 0; repeat < 3; ++repeat)
        QTest::simulateEvent(overlay, true, Qt::Key_M, {}, QStringLiteral("m"), true);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !app().measure(); })) << "M closed measure mode";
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
        const QString shown =
            ruler().shownReadout() ? ruler().shownReadout()->position.text : QStringLiteral("untouched");
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        typeOnRuler(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), shown);
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        ASSERT_TRUE(useMenu({Qt::Key_C}));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), shown) << "the reading the readout shows";
        shutDown();
    }
}

} // namespace
