/*
 * Checks the keyboard from the key to the saved file. Two tables test the plain functions that
 * turn a key with its modifiers into a command and that work out a stretched size. The remaining
 * tests start a real ruler from a written settings file, send it key events, and compare the
 * window, the model, the drawn face, the clipboard or the file with what is expected. Readings
 * depend on two timers in turn, one that polls the pointer and one that redraws the readout, so a
 * test has to let these finish before it looks at the text.
 */
#include "core/KeyCommand.h"
#include "platform/PointerTimer.h"
#include "ruler/Face.h"
#include "ruler/RulerWindow.h"
#include "support/IniLayouts.h"
#include "support/RulerFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// Modifiers have to match exactly, apart from the keypad flag, which the arrow rows show to make
// no difference. Ctrl+C copies but Ctrl+Shift+C does nothing, and F10 opens the menu with Shift
// alone. Alt or Meta turns an arrow into no command at all.
TEST(KeyCommandFor, ArrowsMoveCtrlStretchesShiftGoesTenfoldAndOnlyBareLettersOrTheMenuKeysAct)
{
    using K = KeyCommand;
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        K::Kind kind;
        // One pixel, or ten with Shift, with y growing downward. A stretch keeps the arrow's own
        // axis here, although Ctrl+Down lengthens a horizontal ruler too. Commands that are not
        // arrows must leave it at (0, 0).
        QPoint step;
    };
    const Case cases[] = {
        {Qt::Key_Left, none, K::kMove, {-1, 0}},
        {Qt::Key_Up, none, K::kMove, {0, -1}},
        {Qt::Key_Right, none, K::kMove, {1, 0}},
        {Qt::Key_Down, none, K::kMove, {0, 1}},
        {Qt::Key_Right, Qt::ShiftModifier, K::kMove, {10, 0}},
        {Qt::Key_Up, Qt::ShiftModifier, K::kMove, {0, -10}},
        {Qt::Key_Right, Qt::KeypadModifier, K::kMove, {1, 0}},
        {Qt::Key_Left, Qt::ControlModifier, K::kStretch, {-1, 0}},
        {Qt::Key_Down, Qt::ControlModifier, K::kStretch, {0, 1}},
        {Qt::Key_Right, ctrlShift, K::kStretch, {10, 0}},
        {Qt::Key_Up, ctrlShift | Qt::KeypadModifier, K::kStretch, {0, -10}},
        {Qt::Key_Left, Qt::AltModifier, K::kNone, {}},
        {Qt::Key_Left, Qt::ShiftModifier | Qt::AltModifier, K::kNone, {}},
        {Qt::Key_Down, Qt::MetaModifier, K::kNone, {}},
        {Qt::Key_C, Qt::ControlModifier, K::kCopy, {}},
        {Qt::Key_C, none, K::kNone, {}},
        {Qt::Key_C, ctrlShift, K::kNone, {}},
        {Qt::Key_C, Qt::ControlModifier | Qt::AltModifier, K::kNone, {}},
        {Qt::Key_V, Qt::ControlModifier, K::kNone, {}},
        {Qt::Key_M, none, K::kMeasure, {}},
        {Qt::Key_M, Qt::ShiftModifier, K::kNone, {}},
        {Qt::Key_M, Qt::ControlModifier, K::kNone, {}},
        {Qt::Key_Z, none, K::kMagnifier, {}},
        {Qt::Key_Z, Qt::ControlModifier, K::kNone, {}},
        {Qt::Key_R, none, K::kTurn, {}},
        {Qt::Key_R, Qt::ShiftModifier, K::kNone, {}},
        {Qt::Key_R, Qt::ControlModifier, K::kNone, {}},
        {Qt::Key_R, Qt::AltModifier, K::kNone, {}},
        {Qt::Key_U, none, K::kNextUnit, {}},
        {Qt::Key_U, Qt::ShiftModifier, K::kNone, {}},
        {Qt::Key_U, Qt::ControlModifier, K::kNone, {}},
        {Qt::Key_U, Qt::AltModifier, K::kNone, {}},
        {Qt::Key_Menu, none, K::kMenu, {}},
        {Qt::Key_Menu, Qt::ControlModifier, K::kNone, {}},
        {Qt::Key_F10, Qt::ShiftModifier, K::kMenu, {}},
        {Qt::Key_F10, none, K::kNone, {}},
        {Qt::Key_F10, ctrlShift, K::kNone, {}},
        {Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier, K::kNone, {}},
        {Qt::Key_Home, none, K::kNone, {}},
        {Qt::Key_Escape, Qt::ControlModifier, K::kNone, {}},
    };
    for (const Case &c : cases) {
        const KeyCommand command = keyCommandFor(c.key, c.modifiers);
        EXPECT_EQ(command.kind, c.kind) << c.key << " " << c.modifiers.toInt();
        EXPECT_EQ(command.step, c.step) << c.key << " " << c.modifiers.toInt();
    }
}

// A change that would pass a limit is refused whole, not cut down to fit: 1200 + 10 stays 1200,
// while 1199 + 10 gives 1209. The range is 107 to 1209 for a horizontal ruler and 150 to 1209 for
// a vertical one. The result is what counts, so 2000 - 1 is refused as well, although it goes the
// right way.
TEST(StretchedSize, TheLengthStaysWithinItsOrientationsLimitsOrDoesNotChange)
{
    struct Case {
        QSize size;
        // Held as a number so that the rows can include 0 and 3, which are neither horizontal (1)
        // nor vertical (2) and must leave the size unchanged.
        int orientation;
        int change;
        QSize stretched;
    };
    const Case cases[] = {
        {{300, 90}, 1, 1, {301, 90}},    {{300, 90}, 1, -10, {290, 90}},  {{1208, 90}, 1, 1, {1209, 90}},
        {{1209, 90}, 1, 1, {1209, 90}},  {{1200, 90}, 1, 10, {1200, 90}}, {{1199, 90}, 1, 10, {1209, 90}},
        {{107, 90}, 1, -1, {107, 90}},   {{116, 90}, 1, -10, {116, 90}},  {{117, 90}, 1, -10, {107, 90}},
        {{140, 90}, 1, -1, {139, 90}},   {{90, 300}, 2, 1, {90, 301}},    {{90, 150}, 2, -1, {90, 150}},
        {{90, 151}, 2, -1, {90, 150}},   {{90, 159}, 2, -10, {90, 159}},  {{90, 1209}, 2, 1, {90, 1209}},
        {{90, 1199}, 2, 10, {90, 1209}}, {{2000, 90}, 1, -1, {2000, 90}}, {{300, 90}, 0, 1, {300, 90}},
        {{300, 90}, 3, -1, {300, 90}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(stretchedSize(c.size, Orientation{c.orientation}, c.change), c.stretched)
            << c.size.width() << "x" << c.size.height() << " orientation " << c.orientation << " change "
            << c.change;
}

class KeyboardTest : public RulerFixture
{
protected:
    // A ruler at (x, y) of the given size and orientation, in pixels.
    void Start(QRect bounds, int orientation, int unit = 3)
    {
        writeIni(QStringLiteral("[Position]\nPositionX=%1\nPositionY=%2\n[Orientation]\nStartRuler=%3\n"
                                "StartMes=%4\n[RulerSize]\nsizew=%5\nsizeh=%6\n")
                     .arg(bounds.x())
                     .arg(bounds.y())
                     .arg(orientation)
                     .arg(unit)
                     .arg(bounds.width())
                     .arg(bounds.height())
                     .toLatin1());
        startRuler();
        // The tables rely on the ruler starting exactly where they say, even mostly off the
        // screen, so bounds that the ruler corrects at the start are reported here and not as a
        // wrong key result.
        ASSERT_EQ(ruler().geometry(), bounds);
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
    {
        // Built by hand because QTest::keyClick cannot mark an event as a repeat. sendEvent()
        // delivers it before returning and does not take ownership, so a local event is enough.
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(&ruler(), &press);
    }
    void release(Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
    {
        // The repeat flag is what sets the releases sent while a key is held apart from the one
        // that ends it.
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(&ruler(), &release);
    }
    // Lets the readout poll the pointer and draw what it reads.
    void pointAt(QPoint screenPoint)
    {
        setPointer(screenPoint);
        // The spy is made after the pointer is placed, so the poll it sees is one that can read
        // the new position.
        QSignalSpy polls(ruler().pointerTimer(), &PointerTimer::timeout);
        ASSERT_TRUE(polls.wait(2000)) << "the pointer was read";
        // The poll starts a redraw that runs on a timer of its own. Once that timer is idle the
        // readout has been drawn, and a copy gets the new text.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !ruler().readoutTimer()->isActive(); }));
    }
    std::string copiedReading()
    {
        // Puts a known text on the clipboard first, so that a key press which copies nothing comes
        // back as "untouched" and not as the result of an earlier copy.
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        QTest::keyClick(&ruler(), Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text().toStdString();
    }
};

// What Exit writes to a fresh file for a ruler of these bounds.
QByteArray exitLayoutOf(QRect bounds, int orientation)
{
    return exitLayout(
        {bounds.x(), bounds.y(), 1, Orientation{orientation}, Unit::Pixels, bounds.width(), bounds.height()});
}

TEST_F(KeyboardTest, EachKeyMovesOrStretchesWithinTheScreenAndTheLimitsAndExitWritesTheResult)
{
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    struct Row {
        const char *name;
        int orientation;
        QRect before;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QRect after;
    };
    // A move is cut short at the edge, unlike a stretch: from -280 ten to the left would be -290,
    // but the ruler stops at -284, where 16 of its 300 pixels remain on the screen. Shortening
    // keeps those 16 as well: at -284 a width of 299 would leave 15, so the ruler shifts to -283.
    // The row with 149 shows that the vertical limit of 150 does not bind a horizontal ruler.
    const Row rows[] = {
        {"right", 1, {437, 354, 300, 90}, Qt::Key_Right, none, {438, 354, 300, 90}},
        {"left", 1, {437, 354, 300, 90}, Qt::Key_Left, none, {436, 354, 300, 90}},
        {"down", 1, {437, 354, 300, 90}, Qt::Key_Down, none, {437, 355, 300, 90}},
        {"up", 1, {437, 354, 300, 90}, Qt::Key_Up, none, {437, 353, 300, 90}},
        {"shift left", 1, {437, 354, 300, 90}, Qt::Key_Left, shift, {427, 354, 300, 90}},
        {"shift down, vertical", 2, {437, 354, 90, 300}, Qt::Key_Down, shift, {437, 364, 90, 300}},
        {"shift right, vertical", 2, {437, 354, 90, 300}, Qt::Key_Right, shift, {447, 354, 90, 300}},
        {"up, vertical", 2, {437, 354, 90, 300}, Qt::Key_Up, none, {437, 353, 90, 300}},
        {"left to the left edge", 1, {-280, 354, 300, 90}, Qt::Key_Left, shift, {-284, 354, 300, 90}},
        {"right to the right edge", 1, {1005, 354, 300, 90}, Qt::Key_Right, shift, {1008, 354, 300, 90}},
        {"up to the top edge", 1, {437, -70, 300, 90}, Qt::Key_Up, shift, {437, -74, 300, 90}},
        {"down to the bottom edge", 2, {437, 750, 90, 300}, Qt::Key_Down, shift, {437, 752, 90, 300}},
        {"right at the right edge", 1, {1008, 354, 300, 90}, Qt::Key_Right, none, {1008, 354, 300, 90}},
        {"shortened off the left edge", 1, {-284, 354, 300, 90}, Qt::Key_Left, ctrl, {-283, 354, 299, 90}},
        {"shortened off the top edge", 2, {437, -284, 90, 300}, Qt::Key_Up, ctrlShift, {437, -274, 90, 290}},
        {"ctrl right lengthens", 1, {437, 354, 300, 90}, Qt::Key_Right, ctrl, {437, 354, 301, 90}},
        {"ctrl down lengthens", 1, {437, 354, 300, 90}, Qt::Key_Down, ctrl, {437, 354, 301, 90}},
        {"ctrl left shortens", 1, {437, 354, 300, 90}, Qt::Key_Left, ctrl, {437, 354, 299, 90}},
        {"ctrl shift up shortens", 1, {437, 354, 300, 90}, Qt::Key_Up, ctrlShift, {437, 354, 290, 90}},
        {"ctrl down, vertical", 2, {437, 354, 90, 300}, Qt::Key_Down, ctrl, {437, 354, 90, 301}},
        {"ctrl shift right, vertical", 2, {437, 354, 90, 300}, Qt::Key_Right, ctrlShift, {437, 354, 90, 310}},
        {"ctrl left, vertical", 2, {437, 354, 90, 300}, Qt::Key_Left, ctrl, {437, 354, 90, 299}},
        {"at the longest", 1, {100, 354, 1209, 90}, Qt::Key_Right, ctrl, {100, 354, 1209, 90}},
        {"ten past the longest", 1, {100, 354, 1200, 90}, Qt::Key_Right, ctrlShift, {100, 354, 1200, 90}},
        {"ten to the longest", 1, {100, 354, 1199, 90}, Qt::Key_Right, ctrlShift, {100, 354, 1209, 90}},
        {"at the shortest", 1, {437, 354, 107, 90}, Qt::Key_Left, ctrl, {437, 354, 107, 90}},
        {"at the shortest, vertical", 2, {437, 354, 90, 150}, Qt::Key_Up, ctrl, {437, 354, 90, 150}},
        {"ten to the shortest, vertical", 2, {437, 354, 90, 160}, Qt::Key_Up, ctrlShift, {437, 354, 90, 150}},
        {"below the vertical shortest, horizontal",
         1,
         {437, 354, 149, 90},
         Qt::Key_Left,
         ctrl,
         {437, 354, 148, 90}},
        {"longest vertical", 2, {100, 0, 90, 1209}, Qt::Key_Down, ctrl, {100, 0, 90, 1209}},
        {"alt left is the window manager's",
         1,
         {437, 354, 300, 90},
         Qt::Key_Left,
         Qt::AltModifier,
         {437, 354, 300, 90}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Start(row.before, row.orientation);
        QTest::keyClick(&ruler(), row.key, row.modifiers);
        EXPECT_EQ(ruler().geometry(), row.after);
        // The model must follow at once, without a mouse release to record the new place and size.
        EXPECT_EQ(model().place, row.after.topLeft());
        EXPECT_EQ(model().size, row.after.size());
        // A key the ruler acts on shows the readout at once; one left to the window manager does not.
        if (row.modifiers.testFlag(Qt::AltModifier))
            EXPECT_FALSE(ruler().shownReadout());
        else
            expectFaceAndReadout(row.after.size(), Orientation{row.orientation}, Unit::Pixels);
        EXPECT_EQ(model().orientation, Orientation{row.orientation});

        // The expected bytes are those of a file Exit creates, so the one that Start() wrote has
        // to go first.
        QDir().remove(iniPath());
        choose(ruler().menu()->exitItem());
        EXPECT_EQ(readIni(), exitLayoutOf(row.after, row.orientation));
        shutDown();
    }
}

TEST_F(KeyboardTest, AHeldArrowMovesOneStepForEachRepeat)
{
    struct Row {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QRect after;
    };
    // The first press and three repeats make four steps: 437 + 4 is 441, 354 - 40 is 314, 300 + 4
    // is 304 and 300 - 40 is 260.
    const Row rows[] = {
        {"right", Qt::Key_Right, {}, {441, 354, 300, 90}},
        {"shift up", Qt::Key_Up, Qt::ShiftModifier, {437, 314, 300, 90}},
        {"ctrl right", Qt::Key_Right, Qt::ControlModifier, {437, 354, 304, 90}},
        {"ctrl shift left", Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, {437, 354, 260, 90}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Start({437, 354, 300, 90}, 1);
        // X sends a held key as one press, then a release and press pair per repeat.
        press(row.key, row.modifiers, false);
        for (int repeat = 0; repeat < 3; ++repeat) {
            release(row.key, row.modifiers, true);
            press(row.key, row.modifiers, true);
        }
        // The releases sent so far were marked as repeats and must not freeze the drag mode, as a
        // real key release does.
        EXPECT_NE(ruler().currentDragMode(), DragMode::Frozen) << "no release has run yet";
        release(row.key, row.modifiers, false);
        EXPECT_EQ(ruler().geometry(), row.after);
        expectFaceAndReadout(row.after.size(), Orientation::Horizontal, Unit::Pixels);
        shutDown();
    }
}

TEST_F(KeyboardTest, AStretchRedrawsTheScaleAtOnceAndAnOrientationChangeKeepsIt)
{
    Start({200, 100, 300, 90}, 1);
    const QColor line(0x56, 0x34, 0x12);
    // A colour set directly in the model does not reach the picture by itself, hence the
    // redrawFace() that follows. It makes the ticks easy to tell from the background.
    model().live.lineColour = line;
    ruler().redrawFace();
    // The length goes from 300 to 310, so column 305 exists only on a face drawn after the
    // stretch.
    QTest::keyClick(&ruler(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(ruler().size(), QSize(310, 90));
    EXPECT_EQ(pixel(305, 0), line) << "the tick at 305 is drawn before any timer runs";
    EXPECT_NE(pixel(306, 0), line);

    choose(ruler().menu()->orientationItem(Orientation::Vertical));
    EXPECT_EQ(ruler().geometry(), QRect(200, 100, 90, 310));
    // A press, a move tick and a release record the turned size, as any click does.
    setPointer(ruler().mapToGlobal(QPoint(45, 150)));
    QTest::mousePress(&ruler(), Qt::LeftButton, {}, {45, 150});
    // The pointer is still at the pressed point, so this step moves nothing, but it does run the
    // code that records the size. Turning back must then give 310 by 90 and not the 300 the ruler
    // started with.
    ruler().dragToPointer();
    QTest::mouseRelease(&ruler(), Qt::LeftButton, {}, {45, 150});
    choose(ruler().menu()->orientationItem(Orientation::Horizontal));
    EXPECT_EQ(ruler().geometry(), QRect(200, 100, 310, 90));
    expectFaceAndReadout(QSize(310, 90), Orientation::Horizontal, Unit::Pixels);
}

TEST_F(KeyboardTest, ArrowsLeaveADragInProgressAlone)
{
    Start({200, 100, 300, 90}, 1);
    // The pointer rests on the pressed point, so a move step would leave the window where it is. A
    // change in the geometry could only come from the keys.
    setPointer(ruler().mapToGlobal(QPoint(150, 45)));
    QTest::mousePress(&ruler(), Qt::LeftButton, {}, {150, 45});
    QTest::keyClick(&ruler(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&ruler(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(ruler().geometry(), QRect(200, 100, 300, 90));
    EXPECT_EQ(ruler().currentDragMode(), DragMode::Frozen) << "the key's release still stops the drag";
    QTest::mouseRelease(&ruler(), Qt::LeftButton, {}, {150, 45});
}

TEST_F(KeyboardTest, HomeAndEscStillWorkAfterTheArrows)
{
    struct Row {
        int orientation;
        QRect before;
        QSize stretched;
    };
    const Row rows[] = {{1, {100, 100, 300, 90}, {301, 90}}, {2, {100, 100, 90, 300}, {90, 301}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.orientation);
        Start(row.before, row.orientation);
        // An arrow across the ruler stretches it as well: on the vertical one Ctrl+Right adds to
        // the height.
        QTest::keyClick(&ruler(), Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(&ruler(), Qt::Key_Down);
        QTest::keyClick(&ruler(), Qt::Key_Home);
        // Home brings both rulers to the same corner, 262, 314, whatever their orientation, and
        // keeps the stretched size.
        EXPECT_EQ(ruler().geometry(), QRect(QPoint(262, 314), row.stretched));
        // Home draws the face as it was, its labels upright on either ruler.
        expectFaceAndReadout(row.stretched, Orientation{row.orientation}, Unit::Pixels);
        QDir().remove(iniPath());
        QTest::keyClick(&ruler(), Qt::Key_Escape);
        EXPECT_FALSE(ruler().isVisible());
        shutDown();
        // Esc saves on its way out, as Exit does. The place comes first in the new file, and its
        // lines end in a carriage return and a line feed.
        EXPECT_TRUE(readIni().startsWith("[Position]\r\nPositionX=262\r\nPositionY=314\r\n"));
    }
}

TEST_F(KeyboardTest, CtrlCCopiesThePositionTextAsDrawnInEachUnit)
{
    struct Row {
        int orientation;
        int unit;
        // Offset of the pointer from the ruler's top left corner. The part along the ruler makes
        // the reading and the other is ignored: (48, 500) reads 12 mm on a horizontal ruler, and
        // (-900, -6) reads -2 mm on a vertical one.
        QPoint fromCorner;
        const char *text;
    };
    // Units 3, 4 and 5 are pixels, millimetres and inches. Positions before the start of the scale
    // give negative readings, except that -2 pixels reads as 0 mm without a sign. Inches are
    // written as a word on the horizontal ruler and as a quote mark on the vertical one.
    const Row rows[] = {
        {1, 3, {137, 40}, "137 pixels"}, {1, 3, {-12, 40}, "-12 pixels"}, {1, 4, {48, 500}, "12 mm"},
        {1, 4, {-2, 0}, "0 mm"},         {1, 5, {150, 0}, "2 inches"},    {2, 3, {40, 137}, "137 pixels"},
        {2, 4, {-900, -6}, "-2 mm"},     {2, 5, {0, 250}, "2 \""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const QRect bounds(300, 200, row.orientation == 1 ? 300 : 90, row.orientation == 1 ? 90 : 300);
        Start(bounds, row.orientation, row.unit);
        pointAt(bounds.topLeft() + row.fromCorner);
        EXPECT_EQ(copiedReading(), row.text);
        EXPECT_EQ(ruler().geometry(), bounds) << "copying changes nothing else";
        shutDown();
    }
}

TEST_F(KeyboardTest, AMoveRedrawsTheReadingForTheRestingPointer)
{
    Start({300, 200, 300, 90}, 1);
    pointAt({437, 240});
    ASSERT_EQ(copiedReading(), "137 pixels");
    // The pointer stays at 437 while the left edge goes from 300 to 310, so the reading has to
    // fall from 137 to 127 although no mouse moved.
    QTest::keyClick(&ruler(), Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ruler().readoutTimer()->isActive(); }));
    ASSERT_TRUE(ruler().shownReadout());
    EXPECT_EQ(ruler().shownReadout()->position.text.toStdString(), "127 pixels");
    EXPECT_EQ(copiedReading(), "127 pixels");
}

TEST_F(KeyboardTest, OnlyCtrlCCopiesAndARulerWithoutAReadingCopiesNothing)
{
    Start({300, 200, 300, 90}, 1);
    // A reading is on show here, so an unchanged clipboard can be put down to the modifiers and
    // not to a lack of text.
    pointAt({437, 240});
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier | Qt::AltModifier}) {
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        QTest::keyClick(&ruler(), Qt::Key_C, modifiers);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "untouched") << modifiers.toInt();
    }
    hidePointer();
    // Waits for a poll as pointAt() does, but without placing the pointer, which would bring it
    // back into view. Until a poll has run, the ruler may still hold the last reading.
    QSignalSpy polls(ruler().pointerTimer(), &PointerTimer::timeout);
    ASSERT_TRUE(polls.wait(2000));
    EXPECT_EQ(copiedReading(), "untouched") << "a pointer the ruler cannot see";
    shutDown();

    // 9 is none of the unit numbers used above, and such a ruler has no text to copy even with the
    // pointer in view.
    startRuler("[Orientation]\nStartRuler=1\nStartMes=9\n");
    pointAt({500, 400});
    EXPECT_EQ(copiedReading(), "untouched") << "a ruler that shows no reading";
}

} // namespace
