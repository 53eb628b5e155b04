// The readout repaints only what changed; what the window shows must match a full redraw.
#include "core/ScreenLayout.h"
#include "platform/GlobalCursor.h"
#include "platform/PointerTimer.h"
#include "support/RulerFixture.h"
#include "support/Spies.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTest>

namespace {

struct RepaintCase {
    int orientation;
    int unit;
    int width;
    int height;
    int line;
    int background;
    int font;
    // The readout's options, [Readout] Decimals and Marker.
    int decimals = 0;
    int marker = 0;
};

class ReadoutRepaintTest : public RulerFixture
{
protected:
    void Start(const RepaintCase &c)
    {
        writeIni(QStringLiteral("[Orientation]\nStartRuler=%1\nStartMes=%2\n[RulerSize]\nsizew=%3\nsizeh=%4\n"
                                "[Position]\nPositionX=40\nPositionY=30\n[ColorSettings]\nlinecolor=%5\n"
                                "Backgroundcolor=%6\nfontcolor=%7\n[Readout]\nDecimals=%8\nMarker=%9\n")
                     .arg(c.orientation)
                     .arg(c.unit)
                     .arg(c.width)
                     .arg(c.height)
                     .arg(c.line)
                     .arg(c.background)
                     .arg(c.font)
                     .arg(c.decimals)
                     .arg(c.marker)
                     .toLatin1());
        startRuler();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ruler()));
        flush();
    }

    // Lets the window paint and flush what it has to.
    static void flush()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // What the window shows: the pixels it flushed, logos and all.
    QImage shownPicture()
    {
        flush();
        return ruler().screen()->grabWindow(ruler().winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The whole window drawn afresh, the face too, logos and all.
    QImage fullRedraw()
    {
        ruler().redrawFace();
        return ruler().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // A screen point whose distance from the start edge is `distance`.
    QPoint along(int distance)
    {
        return model().orientation == Orientation::Horizontal ? QPoint(ruler().x() + distance, 500)
                                                              : QPoint(500, ruler().y() + distance);
    }

    // Moves the pointer there and lets the poll read it.
    void pointAt(int distance)
    {
        setPointer(along(distance));
        ruler().followPointer();
    }
};

// The check below is worth something only if the grab shows the flushed pixels, stale
// ones included, rather than a fresh rendering.
TEST_F(ReadoutRepaintTest, TheGrabShowsWhatTheWindowFlushedNotAFreshRendering)
{
    Start({1, 3, 300, 90, 0x000000, 0xFFFFFF, 0x000000});
    const QImage flushed = shownPicture();
    ASSERT_EQ(flushed, fullRedraw());
    flush();
    model().live.backgroundColour = QColor(255, 0, 0);
    ruler().redrawFace();
    EXPECT_EQ(ruler().screen()->grabWindow(ruler().winId()).toImage().convertToFormat(QImage::Format_RGB32),
              flushed)
        << "the change is not painted until the event loop runs";
    EXPECT_NE(shownPicture(), flushed);
    EXPECT_EQ(shownPicture(), fullRedraw());
}

TEST_F(ReadoutRepaintTest, RepaintOverTheKeptFaceMatchesAFullRedraw)
{
    const RepaintCase cases[] = {
        {1, 3, 300, 90, 0x000000, 0xFFFFFF, 0x000000},
        {1, 4, 1209, 93, 0xFF0000, 0x00FFFF, 0x0000FF},
        {1, 5, 175, 91, 0x00FF00, 0x202020, 0xFFFFFF},
        {2, 3, 90, 300, 0x123456, 0xABCDEF, 0x00FF00},
        {2, 4, 91, 1209, 0x0000FF, 0xFFFFFF, 0xFF00FF},
        {2, 5, 40, 450, 0xFFFFFF, 0x000000, 0x00FFFF},
        {1, 4, 20, 60, 0x000000, 0xFFFFFF, 0x0000FF},
        // The marker moves with the readout, over the texts; decimals lengthen them.
        {1, 3, 300, 90, 0x0000FF, 0xFFFFFF, 0x000000, 0, 1},
        {1, 4, 1209, 93, 0xFF0000, 0x00FFFF, 0x0000FF, 1, 1},
        {1, 5, 175, 91, 0x00FF00, 0x202020, 0xFFFFFF, 1, 0},
        {2, 4, 91, 1209, 0x0000FF, 0xFFFFFF, 0xFF00FF, 0, 1},
        {2, 5, 40, 450, 0xFFFFFF, 0x000000, 0x00FFFF, 1, 1},
    };
    // Distances whose texts grow, shrink, repeat and turn negative, so old text stands out of the new.
    const int distances[] = {-1000, 7, 8, 9, 10, 250, 1001, 3, -3, 12345, 0, 120, 121, 299, 300, 160};
    for (const RepaintCase &c : cases) {
        Start(c);
        for (int i = 1; i < int(std::size(distances)); ++i) {
            pointAt(distances[i - 1]);
            flush();
            pointAt(distances[i]);
            const QImage shown = shownPicture();
            ASSERT_EQ(shown, fullRedraw())
                << "orientation " << c.orientation << ", unit " << c.unit << ", " << c.width << " x "
                << c.height << ", decimals " << c.decimals << ", marker " << c.marker << ", from "
                << distances[i - 1] << " to " << distances[i] << " px";
        }
        shutDown();
    }
}

TEST_F(ReadoutRepaintTest, TextsThatStayPaintNothingAndNewColoursRepaintAll)
{
    Start({1, 4, 300, 90, 0x000000, 0xFFFFFF, 0x000000});
    for (const int distance : {96, 97, 98}) {
        pointAt(distance);
        flush();
    }
    const PaintCounter counter(&ruler());
    const QImage before = shownPicture();
    pointAt(97); // still "24 mm"
    flush();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(shownPicture(), before);
    // A new distance repaints its own text, not the total beside it.
    const PaintCounter moved(&ruler());
    pointAt(120);
    flush();
    ASSERT_EQ(ruler().shownReadout()->position.text, "30 mm");
    EXPECT_FALSE(moved.painted.isEmpty());
    EXPECT_FALSE(moved.painted.intersects(reachOf(ruler().shownReadout()->total)));

    // A font colour chosen in Options shows on the labels and the readout at once.
    model().live.fontColour = QColor(255, 0, 0);
    ruler().redrawFace();
    pointAt(110);
    const QImage shown = shownPicture();
    EXPECT_EQ(shown, fullRedraw());
    // The labels' rows, between the position above and the total below.
    int labelRed = 0;
    int readoutRed = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            (y >= 40 && y < 52 ? labelRed : readoutRed) += shown.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(readoutRed, 20) << "the readout takes the new font colour";
    EXPECT_GT(labelRed, 20) << "the labels take the new font colour";
}

// The columns of a picture that are in this colour from top to bottom.
QList<int> fullColumns(const QImage &picture, QColor colour)
{
    QList<int> columns;
    for (int x = 0; x < picture.width(); ++x) {
        int y = 0;
        while (y < picture.height() && picture.pixelColor(x, y) == colour)
            ++y;
        if (y == picture.height())
            columns << x;
    }
    return columns;
}

// The marker is one column in the line colour across the ruler at the pointer's distance,
// over the texts, while that falls on the ruler; a move repaints it and the text, not the face.
TEST_F(ReadoutRepaintTest, TheMarkerStandsAtThePointerAlongTheRulerAndOnlyThere)
{
    Start({1, 4, 300, 90, 0x0000FF, 0xFFFFFF, 0x000000, 0, 1});
    const QColor line(255, 0, 0);
    struct Case {
        int distance;
        QList<int> columns;
    };
    // 150 stands in the position text, 160 in the total's; 299 is the last column.
    for (const Case &c : {Case{150, {150}}, Case{160, {160}}, Case{299, {299}}, Case{0, {0}}, Case{300, {}},
                          Case{-1, {}}, Case{1000, {}}, Case{77, {77}}}) {
        flush(); // the last full redraw's own repaint
        const PaintCounter counter(&ruler());
        pointAt(c.distance);
        const QImage shown = shownPicture();
        int area = 0;
        for (const QRect &rect : counter.painted)
            area += rect.width() * rect.height();
        EXPECT_LT(area * 4, ruler().width() * ruler().height())
            << "the move repainted much of the face at " << c.distance << " px";
        EXPECT_EQ(fullColumns(shown, line), c.columns) << c.distance << " px";
        EXPECT_EQ(shown, fullRedraw()) << c.distance << " px";
    }
    hidePointer();
    ruler().followPointer();
    EXPECT_TRUE(fullColumns(shownPicture(), line).isEmpty()) << "gone with the pointer";
}

TEST_F(ReadoutRepaintTest, SwitchedOffPollPaintsNothingWhateverThePointerDoes)
{
    Start({1, 3, 300, 90, 0x000000, 0xFFFFFF, 0x000000});
    pointAt(10);
    const QImage before = shownPicture();
    ruler().pointerTimer()->stop();
    const PaintCounter counter(&ruler());

    QElapsedTimer clock;
    clock.start();
    for (int step = 0; clock.elapsed() < 100; ++step) {
        setPointer(along(step % 400 - 50));
        QTest::mouseMove(&ruler(), QPoint(step % 300, 40));
        QTest::qWait(2);
    }
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(shownPicture(), before);
}

// At 2x a Qt pixel is two device pixels wide: the marker takes one of them, the pointer's,
// and a move repaints the Qt pixel that holds it, where it was and where it is.
TEST_F(ReadoutRepaintTest, ScaledMarkerIsOneDevicePixelWide)
{
    if (desktopScale() != 2)
        GTEST_SKIP() << "needs QT_SCALE_FACTOR=2, as ctest runs it";
    Start({1, 3, 300, 90, 0x0000FF, 0xFFFFFF, 0x000000, 0, 1});
    const QPoint edge = toDevicePixels(ruler().pos());
    const auto pointAtDevice = [this, edge](int distance) {
        setPointer(edge + QPoint(distance, 900));
        ruler().followPointer();
    };
    int before = 201;
    pointAtDevice(before);
    for (const int distance : {202, 400, 201}) {
        flush();
        const PaintCounter counter(&ruler());
        pointAtDevice(distance);
        flush();
        for (const int at : {before, distance})
            EXPECT_TRUE(counter.painted.contains(QRect(at / 2, 0, 1, 90)))
                << "from " << before << " to " << distance;
        // The window's rendering in device pixels.
        const QImage drawn = fullRedraw();
        ASSERT_EQ(drawn.width(), 600);
        EXPECT_EQ(fullColumns(drawn, QColor(255, 0, 0)), QList<int>{distance});
        before = distance;
    }
}

} // namespace
