// The readout repaints only what changed; what the window shows must match a full redraw.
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
};

class ReadoutRepaintTest : public RulerFixture
{
protected:
    void Start(const RepaintCase &c)
    {
        writeIni(QStringLiteral("[Orientation]\nStartRuler=%1\nStartMes=%2\n[RulerSize]\nsizew=%3\nsizeh=%4\n"
                                "[Position]\nPositionX=40\nPositionY=30\n[ColorSettings]\nlinecolor=%5\n"
                                "Backgroundcolor=%6\nfontcolor=%7\n")
                     .arg(c.orientation)
                     .arg(c.unit)
                     .arg(c.width)
                     .arg(c.height)
                     .arg(c.line)
                     .arg(c.background)
                     .arg(c.font)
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
        {1, 3, 300, 90, 0x000000, 0xFFFFFF, 0x000000},  {1, 4, 1209, 93, 0xFF0000, 0x00FFFF, 0x0000FF},
        {1, 5, 175, 91, 0x00FF00, 0x202020, 0xFFFFFF},  {2, 3, 90, 300, 0x123456, 0xABCDEF, 0x00FF00},
        {2, 4, 91, 1209, 0x0000FF, 0xFFFFFF, 0xFF00FF}, {2, 5, 40, 450, 0xFFFFFF, 0x000000, 0x00FFFF},
        {1, 4, 20, 60, 0x000000, 0xFFFFFF, 0x0000FF},
    };
    // Distances whose texts grow, shrink, repeat and turn negative, so old text stands out of the new.
    const int distances[] = {-1000, 7, 8, 9, 10, 250, 1001, 3, -3, 12345, 0};
    for (const RepaintCase &c : cases) {
        Start(c);
        for (int i = 1; i < int(std::size(distances)); ++i) {
            pointAt(distances[i - 1]);
            flush();
            pointAt(distances[i]);
            const QImage shown = shownPicture();
            ASSERT_EQ(shown, fullRedraw())
                << "orientation " << c.orientation << ", unit " << c.unit << ", " << c.width << " x "
                << c.height << ", from " << distances[i - 1] << " to " << distances[i] << " px";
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

} // namespace
