// The readout repaints only what changed; the picture must match a full redraw.
#include "dialogs/OptionsDialog.h"
#include "ruler/ReadoutText.h"
#include "ruler/URule.h"
#include "support/RulerFixture.h"

#include <QElapsedTimer>
#include <QTest>

namespace {

struct RepaintCase {
    int orientation;
    int unit;
    int width;
    int height;
    TColor line;
    TColor background;
    TColor font;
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
    }

    // The whole readout drawn from scratch by the update timer's redraw, at the pointer
    // the poll last read: a line colour changed and changed back makes the kept face stale.
    static QImage FullRedraw()
    {
        TfrmRuler &r = *frmRuler;
        const TColor line = r.LineColor;
        r.LineColor = line ^ 0xFFFFFF;
        r.TmrupdateTimer();
        r.LineColor = line;
        r.TmrupdateTimer();
        return RulerPicture().copy();
    }

    // Screen points whose distance from the start edge is each of `distances`.
    static QPoint Along(int distance)
    {
        return frmRuler->Orientation == TOrientation::Horizontal ? QPoint(frmRuler->Left() + distance, 500)
                                                                 : QPoint(500, frmRuler->Top() + distance);
    }
};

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
            SetPointer(Along(distances[i - 1]));
            frmRuler->tmrPosTimer();
            SetPointer(Along(distances[i]));
            frmRuler->tmrPosTimer();
            const QImage repainted = RulerPicture().copy();
            ASSERT_EQ(repainted, FullRedraw())
                << "orientation " << c.orientation << ", unit " << c.unit << ", " << c.width << " x "
                << c.height << ", from " << distances[i - 1] << " to " << distances[i] << " px";
        }
        ShutDown();
    }
}

TEST_F(ReadoutRepaintTest, SameTextsDrawNothingAndNewColoursRepaintAll)
{
    Start({1, 4, 300, 90, 0x000000, 0xFFFFFF, 0x000000});
    std::vector<TPlacedText> texts;
    frmRuler->imRuler->Canvas().SetTextTrace(&texts);
    for (const int distance : {96, 97, 98}) {
        SetPointer(Along(distance));
        frmRuler->tmrPosTimer();
    }
    const quint64 revision = frmRuler->imRuler->Canvas().Revision();
    texts.clear();
    SetPointer(Along(97)); // still "24 mm"
    frmRuler->tmrPosTimer();
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(frmRuler->imRuler->Canvas().Revision(), revision);

    // The labels take the font colour the canvas held before the redraw, so the second
    // redraw after the change is the first one with new labels.
    frmRuler->LiveColours.FontColor = 0x0000FF;
    for (const int distance : {102, 110}) {
        SetPointer(Along(distance));
        frmRuler->tmrPosTimer();
    }
    const QImage repainted = RulerPicture().copy();
    EXPECT_EQ(repainted, FullRedraw());
    int red = 0;
    for (int y = 0; y < repainted.height(); ++y)
        for (int x = 0; x < repainted.width(); ++x)
            red += repainted.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 20) << "the texts and labels take the new font colour";
}

TEST_F(ReadoutRepaintTest, SwitchedOffPollDrawsNothingWhateverThePointerDoes)
{
    Start({1, 3, 300, 90, 0x000000, 0xFFFFFF, 0x000000});
    SetPointer(Along(10));
    frmRuler->tmrPosTimer();
    const QImage before = RulerPicture().copy();
    const quint64 revision = frmRuler->imRuler->Canvas().Revision();
    frmRuler->tmrPos->SetEnabled(false);

    QElapsedTimer clock;
    clock.start();
    for (int step = 0; clock.elapsed() < 100; ++step) {
        SetPointer(Along(step % 400 - 50));
        QTest::mouseMove(frmRuler->imRuler, QPoint(step % 300, 40));
        QTest::qWait(2);
    }
    EXPECT_EQ(frmRuler->imRuler->Canvas().Revision(), revision);
    EXPECT_EQ(RulerPicture(), before);
}

} // namespace
