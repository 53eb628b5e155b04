// Measure mode on the ruler: opening it from the menu and with M, the crosshair, the two
// points and their label, the arrows, Ctrl+C and the ways to close it.
#include "measure/MeasureOverlay.h"
#include "ruler/RulerWindow.h"
#include "settings/Colour.h"
#include "support/RulerFixture.h"
#include "support/Spies.h"
#include "support/TestLog.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>

namespace {

const QColor kLine(255, 0, 0); // red
const QRect kRuler(437, 354, 300, 90);

class MeasureOverlayTest : public RulerFixture
{
protected:
    // A ruler at kRuler in the unit with this code, its line red, the pointer at (5, 5).
    void Start(int unit = 3)
    {
        QCursor::setPos(5, 5);
        setPointer({5, 5});
        startRuler(QStringLiteral("[Orientation]\nStartRuler=1\nStartMes=%1\n[ColorSettings]\nlinecolor=%2\n")
                       .arg(unit)
                       .arg(storedColour(kLine))
                       .toLatin1());
        ASSERT_EQ(ruler().geometry(), kRuler);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ruler()));
        // The readout comes up at the pointer's first reading, and stays while it rests.
        ASSERT_TRUE(QTest::qWaitFor([this] { return ruler().shownReadout().has_value(); }));
    }
    void openFromMenu()
    {
        choose(ruler().menu()->measureItem());
        ASSERT_TRUE(shownMeasureMode());
    }
    MeasureOverlay &overlay() { return *app().measure(); }
    void moveTo(QPoint at) { QTest::mouseMove(&overlay(), at); }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        moveTo(at);
        QTest::mouseClick(&overlay(), button, {}, at);
    }
    std::string copied()
    {
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        QTest::keyClick(&overlay(), Qt::Key_C, Qt::ControlModifier);
        return QGuiApplication::clipboard()->text().toStdString();
    }
    // The two points' label, the one label while they measure.
    std::optional<PlacedText> label()
    {
        const QList<PlacedText> labels = overlay().marks().labels;
        return labels.size() == 1 ? std::optional(labels[0]) : std::nullopt;
    }
    std::string labelText() { return label() ? label()->text.toStdString() : "no label"; }
    // What a window shows: the pixels it flushed, stale ones included.
    QImage shownPicture(QWidget &window)
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage shownPicture() { return shownPicture(overlay()); }
    // The overlay drawn afresh, all of it.
    QImage fullRedraw() { return stillPicture(overlay()); }
    static QImage stillPicture(QWidget &window)
    {
        return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    // A label's box, and the label painted alone in it in the ruler's colours.
    static QRect box(const PlacedText &label)
    {
        return QRect(label.at,
                     QSize(textAdvance(label.text), QFontMetrics(rulerFont(label.pixelSize)).height()));
    }
    QImage alone(const PlacedText &label)
    {
        QImage alone(box(label).size(), QImage::Format_RGB32);
        QPainter painter(&alone);
        paintText(painter, {{}, label.text}, model().live.fontColour, model().live.backgroundColour);
        return alone;
    }
    bool closed()
    {
        return QTest::qWaitFor([this] { return !app().measure(); });
    }
};

TEST_F(MeasureOverlayTest, TheMenuListsMeasureAfterAboutAndKeepsTodaysItemsInOrder)
{
    Start();
    QStringList captions;
    for (const QAction *item : ruler().menu()->actions())
        captions.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(captions.join(u' ').toStdString(),
              "&Horizontal &Vertical - &Pixels &Millimeters &Inches - &Options... &Always on top - E&xit - "
              "&About &Copy reading M&easure");
}

TEST_F(MeasureOverlayTest, TheMenuItemOpensItOverTheWholeDesktopWithACrosshairInTheLineColour)
{
    Start();
    openFromMenu();
    EXPECT_EQ(overlay().geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(overlay().Pointer(), QPoint(5, 5)) << "the crosshair starts at the pointer";
    EXPECT_EQ(shownPicture().copy(kRuler), stillPicture(ruler()))
        << "the ruler shows where no line crosses it";
    moveTo({200, 150});
    moveTo({300, 600});
    const QImage shown = shownPicture();
    const QColor line = kLine;
    for (const int along : {0, 150, 599, 601, 1023})
        EXPECT_EQ(shown.pixelColor(along, 600), line) << "row, x " << along;
    for (const int along : {0, 299, 301, 767})
        EXPECT_EQ(shown.pixelColor(300, along), line) << "column, y " << along;
    EXPECT_NE(shown.pixelColor(200, 100), line) << "the old lines are gone";
    EXPECT_NE(shown.pixelColor(100, 150), line);
    EXPECT_EQ(shown, fullRedraw());
    EXPECT_TRUE(overlay().marks().lines.isEmpty()) << "no line before point A";
    EXPECT_TRUE(overlay().marks().labels.isEmpty()) << "no label before point A";
}

// A move repaints only around what changed; what the overlay shows must match a full redraw.
TEST_F(MeasureOverlayTest, WhatAMoveOrClickRepaintsMatchesAFullRedraw)
{
    Start();
    openFromMenu();
    const QPoint steps[] = {{300, 200}, {310, 205}, {900, 700}, {40, 760}, {1020, 10}, {500, 400}};
    for (const QPoint at : steps) {
        moveTo(at);
        ASSERT_EQ(shownPicture(), fullRedraw()) << "moved to " << at.x() << ", " << at.y();
        if (at == QPoint(310, 205) || at == QPoint(40, 760))
            click(at);
        ASSERT_EQ(shownPicture(), fullRedraw()) << "clicked at " << at.x() << ", " << at.y();
    }
}

// A line of the crosshair is repainted where it was and is, but not where the other line
// covers it both before and after, nor at all when it stayed.
TEST_F(MeasureOverlayTest, AMoveRepaintsTheLinesThatMovedAndBothLensesNotTheScreen)
{
    Start();
    // The ruler's readout rests, so that only the overlay's own changes paint.
    setPointer({500, 700});
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return ruler().shownReadout() && ruler().shownReadout()->position.text == "63 pixels"; }));
    openFromMenu();
    const struct {
        QPoint from, to;
        QRegion lines;
    } moves[] = {
        {{300, 200},
         {310, 205},
         QRegion(300, 0, 1, 768) + QRect(310, 0, 1, 768) + QRect(0, 200, 1024, 1) + QRect(0, 205, 1024, 1) -
             QRect(300, 205, 1, 1) - QRect(310, 200, 1, 1)},
        {{310, 205},
         {320, 205},
         QRegion(310, 0, 1, 768) + QRect(320, 0, 1, 768) - QRect(310, 205, 1, 1) - QRect(320, 205, 1, 1)},
    };
    for (const auto &move : moves) {
        moveTo(move.from);
        shownPicture();
        const PaintCounter counter(&overlay());
        moveTo(move.to);
        shownPicture();
        const QSize lens(168, 188);
        EXPECT_EQ(counter.painted, move.lines + QRect(move.from + QPoint(24, 24), lens) +
                                       QRect(move.to + QPoint(24, 24), lens))
            << "to " << move.to.x() << ", " << move.to.y();
    }
}

// The lens magnifies the still picture, not the overlay's own lines: the pixel under the
// pointer fills the outlined block in the middle, and the caption names its colour.
TEST_F(MeasureOverlayTest, TheLensShowsThePixelsAroundThePointerAtEightTimesWithTheMiddleOneNamed)
{
    Start();
    openFromMenu();
    const QPoint over = kRuler.topLeft() + QPoint(150, 40);
    const QRgb background = stillPicture(ruler()).pixel(over - kRuler.topLeft());
    ASSERT_EQ(QColor(background), model().live.backgroundColour) << "a plain pixel of the face";
    // Onto the ruler by the arrows: a mouse move over it here reaches the ruler.
    moveTo(over - QPoint(0, 50));
    for (int step = 0; step < 5; ++step)
        QTest::keyClick(&overlay(), Qt::Key_Down, Qt::ShiftModifier);
    const QImage shown = shownPicture();
    const QRect lens = overlay().lensArea();
    EXPECT_EQ(lens, QRect(over + QPoint(24, 24), QSize(168, 188)));
    EXPECT_EQ(overlay().lensText().toStdString(), QColor(background).name().toUpper().toStdString());
    EXPECT_EQ(shown, fullRedraw());
    const QRect middle(lens.topLeft() + QPoint(80, 80), QSize(8, 8));
    QImage block(middle.size(), QImage::Format_RGB32);
    block.fill(background);
    EXPECT_EQ(shown.copy(middle), block) << "the pixel under the pointer, eight times as large";
    for (const QPoint &ring : {middle.topLeft() - QPoint(1, 1), middle.bottomRight() + QPoint(1, 1)})
        EXPECT_EQ(shown.pixelColor(ring), kLine) << "the outline round it";
}

TEST_F(MeasureOverlayTest, ZHidesTheLensAndShowsItAgainSavingEachChoice)
{
    Start();
    openFromMenu();
    moveTo({300, 200});
    const QImage withLens = shownPicture();
    const QRect lens = overlay().lensArea();
    ASSERT_FALSE(lens.isEmpty()) << "on when the file does not say";
    const QByteArray started = readIni().replace("\n", "\r\n"); // a save writes CR LF throughout
    ASSERT_FALSE(started.contains("[Measure]"));
    QTest::keyClick(&overlay(), Qt::Key_Z);
    EXPECT_TRUE(overlay().lensArea().isEmpty());
    EXPECT_EQ(shownPicture(), fullRedraw());
    EXPECT_NE(shownPicture().copy(lens), withLens.copy(lens));
    EXPECT_EQ(readIni(), started + "[Measure]\r\nMagnifier=0\r\n") << "a section of its own, at the end";
    QTest::keyClick(&overlay(), Qt::Key_M);
    ASSERT_TRUE(closed());
    QTest::keyClick(&ruler(), Qt::Key_M);
    ASSERT_TRUE(shownMeasureMode());
    EXPECT_TRUE(overlay().lensArea().isEmpty()) << "the choice holds at the next opening";
    QTest::keyClick(&overlay(), Qt::Key_Z);
    EXPECT_FALSE(overlay().lensArea().isEmpty());
    EXPECT_EQ(readIni(), started + "[Measure]\r\nMagnifier=1\r\n");
}

// A see-through window is in what the lens reads of the screen, so there its marks keep 20
// pixels clear of the pointer; over the still picture they run through it.
TEST_F(MeasureOverlayTest, SeeThroughTheMarksKeepClearOfThePixelsTheLensReads)
{
    Start();
    for (const bool seeThrough : {false, true}) {
        SCOPED_TRACE(seeThrough);
        QCursor::setPos(5, 5); // so that the move below is one in each pass
        auto *overlay = new MeasureOverlay(&ruler(), model().live, model().unit, seeThrough);
        overlay->showMagnifier(true);
        overlay->open();
        ASSERT_TRUE(QTest::qWaitFor([overlay] { return overlay->isVisible(); }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay));
        QTest::mouseClick(overlay, Qt::LeftButton, {}, {100, 100});
        QTest::mouseMove(overlay, {300, 200});
        QCoreApplication::processEvents();
        const QImage drawn = stillPicture(*overlay);
        const QColor line = kLine;
        for (const QPoint &near : {QPoint(300, 180), QPoint(320, 200), QPoint(280, 190)})
            EXPECT_EQ(drawn.pixelColor(near) == line, !seeThrough) << near.x() << ", " << near.y();
        for (const QPoint &far : {QPoint(300, 179), QPoint(321, 200), QPoint(200, 150)})
            EXPECT_EQ(drawn.pixelColor(far), line) << far.x() << ", " << far.y();
        overlay->close();
    }
}

// A compositor that goes leaves the see-through window black: it takes a still picture
// and shows it, and goes see-through again when a compositor comes back, keeping what the
// tools measured. A window opened on a still picture keeps it.
TEST_F(MeasureOverlayTest, ACompositorGoneOrBackSwitchesWhatShowsAndKeepsTheMeasurement)
{
    Start();
    auto *overlay = new MeasureOverlay(&ruler(), model().live, model().unit, true);
    const auto shown = [overlay] { return QTest::qWaitFor([overlay] { return overlay->isVisible(); }); };
    overlay->open();
    ASSERT_TRUE(shown());
    QTest::mouseClick(overlay, Qt::LeftButton, {}, {100, 100});
    QTest::mouseClick(overlay, Qt::LeftButton, {}, {220, 145});
    const QList<PlacedText> measured = overlay->marks().labels;
    ASSERT_EQ(measured.size(), 1);

    overlay->followCompositor(false);
    EXPECT_FALSE(overlay->isVisible()) << "the desktop repaints without the window first";
    ASSERT_TRUE(shown());
    EXPECT_TRUE(overlay->showsStillPicture());
    EXPECT_EQ(stillPicture(*overlay).pixelColor(kRuler.center()),
              stillPicture(ruler()).pixelColor(kRuler.width() / 2, kRuler.height() / 2))
        << "the ruler shows in the picture";
    overlay->followCompositor(true);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_FALSE(overlay->showsStillPicture());
    EXPECT_EQ(overlay->marks().labels, measured);
    // A compositor back before the picture shows: see-through again, on the screen.
    overlay->followCompositor(false);
    overlay->followCompositor(true);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_FALSE(overlay->showsStillPicture());
    QTest::qWait(300);
    EXPECT_TRUE(overlay->isVisible()) << "no picture taken after all";
    EXPECT_FALSE(overlay->showsStillPicture());
    overlay->close();

    auto *still = new MeasureOverlay(&ruler(), model().live, model().unit, false);
    still->open();
    still->followCompositor(true);
    EXPECT_TRUE(still->showsStillPicture());
    still->close();
}

// Measure mode's window stands above every other: a failed save of Z closes it, so that
// the error box is seen.
TEST_F(MeasureOverlayTest, AFailedSaveOfZClosesItBeforeTheErrorBox)
{
    Start();
    openFromMenu();
    QDir().remove(iniPath());
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Ruler.ini")));
    bool openAtTheBox = true;
    app().setErrorBox([&](const QString &message) {
        errorBoxLog().push_back(message);
        openAtTheBox = app().measure() && app().measure()->isVisible();
    });
    QTest::keyClick(&overlay(), Qt::Key_Z);
    ASSERT_EQ(errorBoxLog().size(), 1u);
    EXPECT_FALSE(openAtTheBox);
    EXPECT_TRUE(closed());
}

TEST_F(MeasureOverlayTest, AFileThatTurnedTheLensOffOpensWithout)
{
    QCursor::setPos(5, 5);
    startRuler("[Measure]\r\nMagnifier=0\r\n");
    openFromMenu();
    moveTo({300, 200});
    shownPicture();
    EXPECT_TRUE(overlay().lensArea().isEmpty());
}

TEST_F(MeasureOverlayTest, TwoClicksMeasureInTheRulersUnitAndAThirdStartsAgain)
{
    struct Row {
        int unit;
        const char *measuring;
        const char *fixed;
        const char *again;
    };
    const Row rows[] = {
        {3, "50 × 20 pixels (53.9 pixels)", "120 × 45 pixels (128.2 pixels)", "0 × 0 pixels (0.0 pixels)"},
        {4, "12.5 × 5.0 mm (13.5 mm)", "30.0 × 11.2 mm (32.0 mm)", "0.0 × 0.0 mm (0.0 mm)"},
        {5, "0.5 × 0.2 inches (0.5 inches)", "1.2 × 0.4 inches (1.3 inches)",
         "0.0 × 0.0 inches (0.0 inches)"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.unit);
        Start(row.unit);
        openFromMenu();
        click({300, 200});
        moveTo({250, 220});
        EXPECT_EQ(labelText(), row.measuring) << "from A to the pointer, the deltas absolute";
        EXPECT_EQ(copied(), row.measuring);
        click({180, 245});
        moveTo({900, 700});
        EXPECT_EQ(labelText(), row.fixed) << "B stays where it was clicked";
        EXPECT_EQ(copied(), row.fixed);
        click({900, 700});
        EXPECT_EQ(labelText(), row.again) << "a third click sets A anew";
        shutDown();
    }
}

// A double click over a grey box of 200 x 100 in a white window measures the box's inner
// width and height, draws them as lines with their lengths and copies them; a click after
// it starts a two-point measurement again.
TEST_F(MeasureOverlayTest, ADoubleClickMeasuresTheSpanOfUniformColourAcrossAndDown)
{
    Start();
    QPixmap board(300, 200);
    board.fill(Qt::white);
    QPainter(&board).fillRect(50, 40, 200, 100, QColor(100, 110, 120));
    QLabel window;
    window.setWindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    window.setPixmap(board);
    window.setGeometry(50, 480, 300, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return shownPicture(window).copy(60, 50, 1, 1) == board.toImage().copy(60, 50, 1, 1); }));
    openFromMenu();
    moveTo({150, 560});
    QTest::mouseDClick(&overlay(), Qt::LeftButton, {}, {150, 560});
    const ToolMarks marks = overlay().marks();
    EXPECT_TRUE(marks.lines.contains(QLineF(100, 560, 299, 560))) << "across the box";
    EXPECT_TRUE(marks.lines.contains(QLineF(150, 520, 150, 619))) << "down the box";
    EXPECT_EQ(marks.lines.size(), 6) << "the lines and their ticks, in place of A's line";
    QStringList lengths;
    for (const PlacedText &label : marks.labels)
        lengths.append(label.text);
    EXPECT_EQ(lengths.join(u',').toStdString(), "200 pixels,100 pixels") << "in place of A's label";
    EXPECT_EQ(copied(), "200 × 100 pixels (223.6 pixels)");

    moveTo({600, 300}); // the crosshair away from the span's lines
    const QImage shown = shownPicture();
    EXPECT_EQ(shown, fullRedraw());
    const QColor line = kLine;
    for (const int x : {100, 200, 299})
        EXPECT_EQ(shown.pixelColor(x, 560), line) << "across, x " << x;
    for (const int y : {520, 580, 619})
        EXPECT_EQ(shown.pixelColor(150, y), line) << "down, y " << y;
    for (const QPoint &beyond : {QPoint(97, 560), QPoint(303, 560), QPoint(150, 516), QPoint(150, 623)})
        EXPECT_NE(shown.pixelColor(beyond), line) << "past the ends, " << beyond.x() << ", " << beyond.y();

    click({700, 300});
    EXPECT_EQ(overlay().marks().lines, QList<QLineF>{QLineF(700, 300, 700, 300)}) << "a click sets A anew";
    EXPECT_EQ(labelText(), "0 × 0 pixels (0.0 pixels)") << "in place of the span's labels";
    EXPECT_EQ(shownPicture(), fullRedraw());
    EXPECT_EQ(shownPicture().pixelColor(200, 560), QColor(100, 110, 120)) << "the span's lines are gone";
}

TEST_F(MeasureOverlayTest, TheLabelStandsBesideTheLinesEndAndInsideTheWindow)
{
    Start();
    openFromMenu();
    click({100, 100});
    moveTo({200, 300});
    ASSERT_TRUE(label());
    EXPECT_EQ(label()->at, QPoint(212, 312));
    moveTo({1020, 765});
    ASSERT_TRUE(label());
    const QRect reach = reachOf(*label());
    EXPECT_TRUE(overlay().rect().contains(reach)) << "left of and above a point in the corner";
    EXPECT_LT(reach.right(), 1020);
    EXPECT_LT(reach.bottom(), 765);
}

TEST_F(MeasureOverlayTest, ArrowsMoveThePointerByOnePixelAndShiftByTen)
{
    Start();
    openFromMenu();
    click({100, 100});
    QTest::keyClick(&overlay(), Qt::Key_Right);
    QTest::keyClick(&overlay(), Qt::Key_Right);
    QTest::keyClick(&overlay(), Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&overlay(), Qt::Key_Left);
    QTest::keyClick(&overlay(), Qt::Key_Down);
    EXPECT_EQ(QCursor::pos(), QPoint(101, 111));
    EXPECT_EQ(overlay().Pointer(), QPoint(101, 111));
    EXPECT_EQ(copied(), "1 × 11 pixels (11.0 pixels)");
    QTest::keyClick(&overlay(), Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(&overlay(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(QCursor::pos(), QPoint(101, 91));
    EXPECT_EQ(copied(), "1 × 9 pixels (9.1 pixels)");
    QTest::keyClick(&overlay(), Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(QCursor::pos(), QPoint(101, 91)) << "Ctrl with an arrow does nothing here";
}

// At the screen's last column and row an arrow outward leaves the pointer where it is.
TEST_F(MeasureOverlayTest, ArrowsStopAtTheScreensEdge)
{
    Start();
    openFromMenu();
    click({1022, 766});
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down})
        QTest::keyClick(&overlay(), key);
    EXPECT_EQ(overlay().Pointer(), QPointF(1023, 767));
    EXPECT_EQ(QCursor::pos(), QPoint(1023, 767));
    EXPECT_EQ(copied(), "1 × 1 pixels (1.4 pixels)");
}

TEST_F(MeasureOverlayTest, CtrlCCopiesNothingBeforePointA)
{
    Start();
    openFromMenu();
    moveTo({200, 300});
    EXPECT_EQ(copied(), "untouched");
}

TEST_F(MeasureOverlayTest, EscARightClickOrMCloseIt)
{
    const std::function<void(MeasureOverlay &)> closers[] = {
        [](MeasureOverlay &overlay) { QTest::keyClick(&overlay, Qt::Key_Escape); },
        [](MeasureOverlay &overlay) {
            QTest::mouseClick(&overlay, Qt::RightButton, {}, {600, 100});
        },
        [](MeasureOverlay &overlay) { QTest::keyClick(&overlay, Qt::Key_M); },
    };
    int closer = 0;
    for (const auto &close : closers) {
        SCOPED_TRACE(closer++);
        Start();
        openFromMenu();
        click({300, 200});
        moveTo({250, 220});
        close(overlay());
        ASSERT_TRUE(closed());
        EXPECT_EQ(ruler().geometry(), kRuler);
        shutDown();
    }
}

TEST_F(MeasureOverlayTest, KeyMOnTheRulerOpensItAndMOrTheMenuCommandAgainClosesIt)
{
    Start();
    const Qt::KeyboardModifiers withModifiers[] = {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier};
    for (const Qt::KeyboardModifiers modifiers : withModifiers) {
        QTest::keyClick(&ruler(), Qt::Key_M, modifiers);
        EXPECT_FALSE(app().measure()) << modifiers.toInt();
    }
    QTest::keyClick(&ruler(), Qt::Key_M);
    ASSERT_TRUE(shownMeasureMode());
    // A held M repeats on the window it opened, which stays open.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"), true);
    QApplication::sendEvent(&overlay(), &repeat);
    EXPECT_TRUE(app().measure());
    QTest::keyClick(&overlay(), Qt::Key_M);
    ASSERT_TRUE(closed());

    QTest::keyClick(&ruler(), Qt::Key_M);
    ASSERT_TRUE(shownMeasureMode());
    ruler().menu()->measureItem()->trigger();
    EXPECT_TRUE(closed());
}

// Keys typed right after M reach the ruler while the picture is still being taken, or
// before the window has the keyboard: they are measure mode's, and Esc or M closes it,
// never the program.
TEST_F(MeasureOverlayTest, EscOrMRightAfterMCloseItAndTheRulerStays)
{
    Start();
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_M}) {
        QTest::keyClick(&ruler(), Qt::Key_M);
        ASSERT_TRUE(app().measure());
        ASSERT_FALSE(app().measure()->isVisible()) << "the picture is taken from the event loop";
        QTest::keyClick(&ruler(), key);
        EXPECT_FALSE(app().measure()) << key << ": closed at once, however late Qt deletes it";
        EXPECT_TRUE(ruler().isVisible()) << key;
    }
    QTest::keyClick(&ruler(), Qt::Key_M);
    ASSERT_TRUE(shownMeasureMode()) << "a key after the closing is the ruler's again";
}

// A label the lens reaches over stays whole: texts stand above the lens.
TEST_F(MeasureOverlayTest, ASpansLabelsStandWholeOverTheLens)
{
    Start();
    openFromMenu();
    QTest::mouseDClick(&overlay(), Qt::LeftButton, {}, {600, 100});
    const QList<PlacedText> labels = overlay().marks().labels;
    ASSERT_EQ(labels.size(), 2) << "the span's lengths";
    // The pointer where the lens, below and right of it, reaches over the label's end.
    const QPoint over = labels[1].at - QPoint(24 - 20, 24 + 5);
    moveTo(over + QPoint(1, 0));
    moveTo(over);
    ASSERT_TRUE(overlay().lensArea().intersects(box(labels[1])));
    const QImage shown = shownPicture();
    for (const PlacedText &label : labels)
        EXPECT_EQ(shown.copy(box(label)), alone(label)) << label.text.toStdString();
    EXPECT_EQ(shown, fullRedraw());
}

// Beneath the still picture the ruler's own window is not repainted: it catches up once
// measure mode closes.
TEST_F(MeasureOverlayTest, TheRulersReadoutFollowsThePointerInTheStillPictureThenOnTheRuler)
{
    Start();
    // The crosshair, which stays where the pointer was at the opening, misses the ruler.
    setPointer({800, 700});
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return ruler().shownReadout() && ruler().shownReadout()->position.text == "363 pixels"; }));
    openFromMenu();
    const QImage opened = shownPicture().copy(kRuler);
    setPointer({900, 700});
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return ruler().shownReadout() && ruler().shownReadout()->position.text == "463 pixels"; }));
    const QImage followed = shownPicture().copy(kRuler);
    EXPECT_NE(followed, opened);
    EXPECT_EQ(followed, stillPicture(ruler()));
    QTest::keyClick(&overlay(), Qt::Key_Escape);
    ASSERT_TRUE(closed());
    EXPECT_EQ(shownPicture(ruler()), stillPicture(ruler()));
}

} // namespace
