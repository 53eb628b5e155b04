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

TEST(KeyCommandFor, ArrowsMoveCtrlStretchesShiftGoesTenfoldCtrlCCopiesAndMMeasures)
{
    using K = KeyCommand;
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        K::Kind kind;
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
        {Qt::Key_Home, none, K::kNone, {}},
        {Qt::Key_Escape, Qt::ControlModifier, K::kNone, {}},
    };
    for (const Case &c : cases) {
        const KeyCommand command = KeyCommandFor(c.key, c.modifiers);
        EXPECT_EQ(command.kind, c.kind) << c.key << " " << c.modifiers.toInt();
        EXPECT_EQ(command.step, c.step) << c.key << " " << c.modifiers.toInt();
    }
}

TEST(StretchedSize, TheLengthStaysWithinItsOrientationsLimitsOrDoesNotChange)
{
    struct Case {
        QSize size;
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
        EXPECT_EQ(StretchedSize(c.size, Orientation{c.orientation}, c.change), c.stretched)
            << c.size.width() << "x" << c.size.height() << " orientation " << c.orientation << " change "
            << c.change;
}

class KeyboardTest : public RulerFixture
{
protected:
    // A ruler at (x, y) of the given size and orientation, in pixels.
    void Start(QRect bounds, int orientation, int unit = 3)
    {
        WriteIni(QStringLiteral("[Position]\nPositionX=%1\nPositionY=%2\n[Orientation]\nStartRuler=%3\n"
                                "StartMes=%4\n[RulerSize]\nsizew=%5\nsizeh=%6\n")
                     .arg(bounds.x())
                     .arg(bounds.y())
                     .arg(orientation)
                     .arg(unit)
                     .arg(bounds.width())
                     .arg(bounds.height())
                     .toLatin1());
        StartRuler();
        ASSERT_EQ(Ruler().geometry(), bounds);
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(&Ruler(), &press);
    }
    void Release(Qt::Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
    {
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(), autoRepeat);
        QApplication::sendEvent(&Ruler(), &release);
    }
    // Lets the readout poll the pointer and draw what it reads.
    void PointAt(QPoint screenPoint)
    {
        SetPointer(screenPoint);
        QSignalSpy polls(Ruler().PointerClock(), &PointerTimer::timeout);
        ASSERT_TRUE(polls.wait(2000)) << "the pointer was read";
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Ruler().ReadoutClock()->isActive(); }));
    }
    std::string CopiedReading()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        QTest::keyClick(&Ruler(), Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text().toStdString();
    }
};

// What Exit writes to a fresh file for a ruler of these bounds.
QByteArray ExitLayoutOf(QRect bounds, int orientation)
{
    return ExitLayout(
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
        QTest::keyClick(&Ruler(), row.key, row.modifiers);
        EXPECT_EQ(Ruler().geometry(), row.after);
        EXPECT_EQ(Model().place, row.after.topLeft());
        EXPECT_EQ(Model().size, row.after.size());
        // A key the ruler acts on shows the readout at once; one left to the window manager does not.
        if (row.modifiers.testFlag(Qt::AltModifier))
            EXPECT_FALSE(Ruler().ShownReadout());
        else
            ExpectFaceAndReadout(row.after.size(), Orientation{row.orientation}, Unit::Pixels);
        EXPECT_EQ(Model().orientation, Orientation{row.orientation});

        QDir().remove(IniPath());
        Choose(Ruler().Menu()->ExitItem());
        EXPECT_EQ(ReadIni(), ExitLayoutOf(row.after, row.orientation));
        ShutDown();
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
        Press(row.key, row.modifiers, false);
        for (int repeat = 0; repeat < 3; ++repeat) {
            Release(row.key, row.modifiers, true);
            Press(row.key, row.modifiers, true);
        }
        EXPECT_NE(Ruler().CurrentDragMode(), DragMode::Frozen) << "no release has run yet";
        Release(row.key, row.modifiers, false);
        EXPECT_EQ(Ruler().geometry(), row.after);
        ExpectFaceAndReadout(row.after.size(), Orientation::Horizontal, Unit::Pixels);
        ShutDown();
    }
}

TEST_F(KeyboardTest, AStretchRedrawsTheScaleAtOnceAndAnOrientationChangeKeepsIt)
{
    Start({200, 100, 300, 90}, 1);
    const QColor line(0x56, 0x34, 0x12);
    Model().live.lineColour = line;
    Ruler().RedrawFace();
    QTest::keyClick(&Ruler(), Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Ruler().size(), QSize(310, 90));
    EXPECT_EQ(Pixel(305, 0), line) << "the tick at 305 is drawn before any timer runs";
    EXPECT_NE(Pixel(306, 0), line);

    Choose(Ruler().Menu()->OrientationItem(Orientation::Vertical));
    EXPECT_EQ(Ruler().geometry(), QRect(200, 100, 90, 310));
    // A press, a move tick and a release record the turned size, as any click does.
    SetPointer(Ruler().mapToGlobal(QPoint(45, 150)));
    QTest::mousePress(&Ruler(), Qt::LeftButton, {}, {45, 150});
    Ruler().DragToPointer();
    QTest::mouseRelease(&Ruler(), Qt::LeftButton, {}, {45, 150});
    Choose(Ruler().Menu()->OrientationItem(Orientation::Horizontal));
    EXPECT_EQ(Ruler().geometry(), QRect(200, 100, 310, 90));
    ExpectFaceAndReadout(QSize(310, 90), Orientation::Horizontal, Unit::Pixels);
}

TEST_F(KeyboardTest, ArrowsLeaveADragInProgressAlone)
{
    Start({200, 100, 300, 90}, 1);
    SetPointer(Ruler().mapToGlobal(QPoint(150, 45)));
    QTest::mousePress(&Ruler(), Qt::LeftButton, {}, {150, 45});
    QTest::keyClick(&Ruler(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(&Ruler(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(Ruler().geometry(), QRect(200, 100, 300, 90));
    EXPECT_EQ(Ruler().CurrentDragMode(), DragMode::Frozen) << "the key's release still stops the drag";
    QTest::mouseRelease(&Ruler(), Qt::LeftButton, {}, {150, 45});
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
        QTest::keyClick(&Ruler(), Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClick(&Ruler(), Qt::Key_Down);
        QTest::keyClick(&Ruler(), Qt::Key_Home);
        EXPECT_EQ(Ruler().geometry(), QRect(QPoint(262, 314), row.stretched));
        // Home draws the face as it was, its labels upright on either ruler.
        ExpectFaceAndReadout(row.stretched, Orientation{row.orientation}, Unit::Pixels);
        QDir().remove(IniPath());
        QTest::keyClick(&Ruler(), Qt::Key_Escape);
        EXPECT_FALSE(Ruler().isVisible());
        ShutDown();
        EXPECT_TRUE(ReadIni().startsWith("[Position]\r\nPositionX=262\r\nPositionY=314\r\n"));
    }
}

TEST_F(KeyboardTest, CtrlCCopiesThePositionTextAsDrawnInEachUnit)
{
    struct Row {
        int orientation;
        int unit;
        QPoint fromCorner;
        const char *text;
    };
    const Row rows[] = {
        {1, 3, {137, 40}, "137 pixels"}, {1, 3, {-12, 40}, "-12 pixels"}, {1, 4, {48, 500}, "12 mm"},
        {1, 4, {-2, 0}, "0 mm"},         {1, 5, {150, 0}, "2 inches"},    {2, 3, {40, 137}, "137 pixels"},
        {2, 4, {-900, -6}, "-2 mm"},     {2, 5, {0, 250}, "2 \""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        const QRect bounds(300, 200, row.orientation == 1 ? 300 : 90, row.orientation == 1 ? 90 : 300);
        Start(bounds, row.orientation, row.unit);
        PointAt(bounds.topLeft() + row.fromCorner);
        EXPECT_EQ(CopiedReading(), row.text);
        EXPECT_EQ(Ruler().geometry(), bounds) << "copying changes nothing else";
        ShutDown();
    }
}

TEST_F(KeyboardTest, AMoveRedrawsTheReadingForTheRestingPointer)
{
    Start({300, 200, 300, 90}, 1);
    PointAt({437, 240});
    ASSERT_EQ(CopiedReading(), "137 pixels");
    QTest::keyClick(&Ruler(), Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Ruler().ReadoutClock()->isActive(); }));
    ASSERT_TRUE(Ruler().ShownReadout());
    EXPECT_EQ(Ruler().ShownReadout()->position.text.toStdString(), "127 pixels");
    EXPECT_EQ(CopiedReading(), "127 pixels");
}

TEST_F(KeyboardTest, OnlyCtrlCCopiesAndARulerWithoutAReadingCopiesNothing)
{
    Start({300, 200, 300, 90}, 1);
    PointAt({437, 240});
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::ControlModifier | Qt::ShiftModifier, Qt::ControlModifier | Qt::AltModifier}) {
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        QTest::keyClick(&Ruler(), Qt::Key_C, modifiers);
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "untouched") << modifiers.toInt();
    }
    HidePointer();
    QSignalSpy polls(Ruler().PointerClock(), &PointerTimer::timeout);
    ASSERT_TRUE(polls.wait(2000));
    EXPECT_EQ(CopiedReading(), "untouched") << "a pointer the ruler cannot see";
    ShutDown();

    StartRuler("[Orientation]\nStartRuler=1\nStartMes=9\n");
    PointAt({500, 400});
    EXPECT_EQ(CopiedReading(), "untouched") << "a ruler that shows no reading";
}

} // namespace
