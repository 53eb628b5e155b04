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
        WriteIni(QStringLiteral("[Orientation]\nStartRuler=%1\nStartMes=%2\n[RulerSize]\nsizew=%3\nsizeh=%4\n"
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
        StartRuler();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Ruler()));
        Flush();
    }

    // Lets the window paint and flush what it has to.
    static void Flush()
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // What the window shows: the pixels it flushed, logos and all.
    QImage Shown()
    {
        Flush();
        return Ruler().screen()->grabWindow(Ruler().winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The whole window drawn afresh, the face too, logos and all.
    QImage FullRedraw()
    {
        Ruler().RedrawFace();
        return Ruler().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // A screen point whose distance from the start edge is `distance`.
    QPoint Along(int distance)
    {
        return Model().orientation == Orientation::Horizontal ? QPoint(Ruler().x() + distance, 500)
                                                              : QPoint(500, Ruler().y() + distance);
    }

    // Moves the pointer there and lets the poll read it.
    void PointAt(int distance)
    {
        SetPointer(Along(distance));
        Ruler().FollowPointer();
    }
};

// The check below is worth something only if the grab shows the flushed pixels, stale
// ones included, rather than a fresh rendering.
TEST_F(ReadoutRepaintTest, TheGrabShowsWhatTheWindowFlushedNotAFreshRendering)
{
    Start({1, 3, 300, 90, 0x000000, 0xFFFFFF, 0x000000});
    const QImage flushed = Shown();
    ASSERT_EQ(flushed, FullRedraw());
    Flush();
    Model().live.backgroundColour = QColor(255, 0, 0);
    Ruler().RedrawFace();
    EXPECT_EQ(Ruler().screen()->grabWindow(Ruler().winId()).toImage().convertToFormat(QImage::Format_RGB32),
              flushed)
        << "the change is not painted until the event loop runs";
    EXPECT_NE(Shown(), flushed);
    EXPECT_EQ(Shown(), FullRedraw());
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
            PointAt(distances[i - 1]);
            Flush();
            PointAt(distances[i]);
            const QImage shown = Shown();
            ASSERT_EQ(shown, FullRedraw())
                << "orientation " << c.orientation << ", unit " << c.unit << ", " << c.width << " x "
                << c.height << ", from " << distances[i - 1] << " to " << distances[i] << " px";
        }
        ShutDown();
    }
}

TEST_F(ReadoutRepaintTest, TextsThatStayPaintNothingAndNewColoursRepaintAll)
{
    Start({1, 4, 300, 90, 0x000000, 0xFFFFFF, 0x000000});
    for (const int distance : {96, 97, 98}) {
        PointAt(distance);
        Flush();
    }
    const PaintCounter counter(&Ruler());
    const QImage before = Shown();
    PointAt(97); // still "24 mm"
    Flush();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(Shown(), before);
    // A new distance repaints its own text, not the total beside it.
    const PaintCounter moved(&Ruler());
    PointAt(120);
    Flush();
    ASSERT_EQ(Ruler().ShownReadout()->position.text, "30 mm");
    EXPECT_FALSE(moved.painted.isEmpty());
    EXPECT_FALSE(moved.painted.intersects(Reach(Ruler().ShownReadout()->total)));

    // A font colour chosen in Options shows on the labels and the readout at once.
    Model().live.fontColour = QColor(255, 0, 0);
    Ruler().RedrawFace();
    PointAt(110);
    const QImage shown = Shown();
    EXPECT_EQ(shown, FullRedraw());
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
    PointAt(10);
    const QImage before = Shown();
    Ruler().PointerClock()->stop();
    const PaintCounter counter(&Ruler());

    QElapsedTimer clock;
    clock.start();
    for (int step = 0; clock.elapsed() < 100; ++step) {
        SetPointer(Along(step % 400 - 50));
        QTest::mouseMove(&Ruler(), QPoint(step % 300, 40));
        QTest::qWait(2);
    }
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(Shown(), before);
}

} // namespace
