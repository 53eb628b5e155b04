#include "dialogs/OptionsDialog.h"
#include "ruler/ReadoutText.h"
#include "ruler/URule.h"
#include "support/RulerFixture.h"

namespace {

struct TextCase {
    int distance;
    int unit;
    int orientation;
    const char *text;
};

TEST(ReadoutText, PositionGoesToTheNearestUnitWithTiesToEven)
{
    const TextCase cases[] = {
        {-12, 3, 1, "-12 pixels"}, {300, 3, 2, "300 pixels"}, {2, 4, 1, "0 mm"},       {6, 4, 1, "2 mm"},
        {10, 4, 2, "2 mm"},        {-2, 4, 1, "0 mm"},        {-6, 4, 1, "-2 mm"},     {301, 4, 1, "75 mm"},
        {302, 4, 1, "76 mm"},      {50, 5, 1, "0 inches"},    {150, 5, 1, "2 inches"}, {250, 5, 2, "2 \""},
        {-150, 5, 2, "-2 \""},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(PositionText(c.distance, TMeasureUnit{c.unit}, TOrientation{c.orientation}),
                  QString::fromLatin1(c.text))
            << c.distance << " px in unit " << c.unit;
}

TEST(ReadoutText, TotalLengthTruncates)
{
    EXPECT_EQ(TotalText(302, TMeasureUnit::Pixels), QStringLiteral("302 pixels total length"));
    EXPECT_EQ(TotalText(302, TMeasureUnit::Millimetres), QStringLiteral("75 mm total length"));
    EXPECT_EQ(TotalText(302, TMeasureUnit::Inches), QStringLiteral("3 inches total length"));
    EXPECT_EQ(TotalText(99, TMeasureUnit::Inches), QStringLiteral("0 inches total length"));
}

TEST(ReadoutText, HorizontalPlacementCentresFrom176PixelsOn)
{
    EXPECT_EQ(HorizontalReadoutLeft(175, 49), 175 - 49 - 2);
    EXPECT_EQ(HorizontalReadoutLeft(176, 49), 63);
    EXPECT_EQ(HorizontalReadoutLeft(300, 49), 125);
    EXPECT_EQ(HorizontalReadoutTop(90), 20);
    EXPECT_EQ(HorizontalReadoutTop(94), 22);
    EXPECT_EQ(VerticalReadoutLeft(40, 55), -7);
    EXPECT_EQ(VerticalReadoutLeft(90, 55), 17);
}

TEST(ReadoutText, ShiftIntoSpanMovesOnlyATextThatRunsOut)
{
    struct Case {
        int first, length, start, end, shift;
    };
    const Case cases[] = {
        {10, 50, 0, 100, 0},   {50, 50, 0, 100, 0},  {60, 50, 0, 100, -10},
        {20, 30, 57, 107, 37}, {50, 55, 57, 107, 7}, {-7, 55, 0, 40, 7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShiftIntoSpan(c.first, c.length, c.start, c.end), c.shift)
            << c.first << " + " << c.length << " in [" << c.start << ", " << c.end << ")";
}

class ReadoutTest : public RulerFixture
{
protected:
    void Start(const QByteArray &ini)
    {
        StartRuler(ini);
        frmRuler->imRuler->Canvas().SetTextTrace(&texts_);
    }
    // The texts drawn by the latest tick.
    std::vector<TPlacedText> Tick()
    {
        texts_.clear();
        frmRuler->tmrPosTimer();
        return texts_;
    }

    std::vector<TPlacedText> texts_;
};

TEST_F(ReadoutTest, HorizontalRulerPrintsPositionAndTotal)
{
    Start("[Position]\nPositionX=100\nPositionY=100\n");
    SetPointer({88, 500});
    const auto texts = Tick();
    ASSERT_EQ(texts.size(), 14u) << "twelve labels and two readout texts";
    const int width = frmRuler->imRuler->Canvas().TextWidth(QStringLiteral("-12 pixels"));
    EXPECT_EQ(texts[12], (TPlacedText{{(300 - width) / 2, 20}, "-12 pixels"}));
    EXPECT_EQ(texts[13], (TPlacedText{{100, 55}, "300 pixels total length"}));
    EXPECT_EQ(frmRuler->ReadoutLeft, (300 - width) / 2);
}

TEST_F(ReadoutTest, NarrowHorizontalRulerRightAlignsThePosition)
{
    Start("[RulerSize]\nsizew=175\nsizeh=94\n[Orientation]\nStartMes=4\n");
    SetPointer({frmRuler->Left() + 40, 0});
    const auto texts = Tick();
    const int width = frmRuler->imRuler->Canvas().TextWidth(QStringLiteral("10 mm"));
    EXPECT_EQ(texts[texts.size() - 2], (TPlacedText{{175 - width - 2, 22}, "10 mm"}));
    EXPECT_EQ(texts.back(), (TPlacedText{{37, 57}, "43 mm total length"}));
}

TEST_F(ReadoutTest, VerticalRulerTurnsTheTotalToRunDownTheRuler)
{
    constexpr TColor kFont = 0x0000FF00;
    Start(
        "[Orientation]\nStartRuler=2\nStartMes=5\n[RulerSize]\nsizew=90\nsizeh=400\n[Position]\nPositionX=0\n"
        "PositionY=100\n[ColorSettings]\nfontcolor=65280\n");
    SetPointer({5, 350});
    const auto texts = Tick();
    const int width = frmRuler->imRuler->Canvas().TextWidth(QStringLiteral("2 \""));
    EXPECT_EQ(texts[texts.size() - 2], (TPlacedText{{(90 - width) / 2, 3}, "2 \""}));
    EXPECT_EQ(texts.back(), (TPlacedText{{75, 170}, "4 inches total length", -900}));

    // The turned text's glyphs lie left of x = 75 and below y = 170, over the text's length.
    const QImage face = RulerPicture();
    int firstRow = face.height();
    int lastRow = -1;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 60; x < 76; ++x)
            if (face.pixelColor(x, y) == Colour(kFont)) {
                EXPECT_LT(x, 75);
                EXPECT_GE(x, 63);
                firstRow = std::min(firstRow, y);
                lastRow = std::max(lastRow, y);
            }
    const int length = frmRuler->imRuler->Canvas().TextWidth(QStringLiteral("4 inches total length"));
    EXPECT_GE(firstRow, 170);
    EXPECT_LE(firstRow, 172);
    EXPECT_GT(lastRow, 170 + length - 8);
    EXPECT_LT(lastRow, 170 + length);
}

TEST_F(ReadoutTest, ReadoutOfAShortOrNarrowRulerStandsWhollyOnTheVisibleFace)
{
    struct Case {
        const char *ruler;
        int distance;
        const char *position;
        const char *total;
    };
    const Case cases[] = {
        {"StartRuler=1\n[RulerSize]\nsizew=107", 1203, "1203 pixels", "107 pixels total length"},
        {"StartRuler=1\n[RulerSize]\nsizew=107", 889, "889 pixels", "107 pixels total length"},
        {"StartRuler=1\n[RulerSize]\nsizew=176", -12345, "-12345 pixels", "176 pixels total length"},
        {"StartRuler=2\n[RulerSize]\nsizew=90\nsizeh=150", 1203, "1203 pixels", "150 pixels total length"},
        {"StartRuler=2\n[RulerSize]\nsizew=40\nsizeh=400", -1203, "-1203 pixels", "400 pixels total length"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ruler);
        Start(QByteArray("[Position]\nPositionX=100\nPositionY=100\n[Orientation]\n") + c.ruler + "\n");
        const bool vertical = frmRuler->Orientation == TOrientation::Vertical;
        SetPointer(vertical ? QPoint(500, 100 + c.distance) : QPoint(100 + c.distance, 500));
        const auto texts = Tick();
        ASSERT_GE(texts.size(), 2u);
        const TPlacedText &position = texts[texts.size() - 2];
        const TPlacedText &total = texts.back();
        EXPECT_EQ(position.text, QLatin1String(c.position));
        EXPECT_EQ(total.text, QLatin1String(c.total));
        const QRect face = frmRuler->imRuler->rect();
        const TPanel *logo = vertical ? frmRuler->Panel3 : frmRuler->Panel1;
        ASSERT_TRUE(logo->isVisible());
        for (const TPlacedText *text : {&position, &total}) {
            EXPECT_TRUE(face.contains(text->reach)) << text->text.toStdString() << " runs off the face";
            EXPECT_FALSE(text->reach.intersects(logo->geometry()))
                << text->text.toStdString() << " is under the logo";
        }
        EXPECT_FALSE(position.reach.intersects(total.reach));
        ShutDown();
    }
}

TEST_F(ReadoutTest, RestingCursorCausesNoRedrawAndOnePixelDoes)
{
    Start("");
    SetPointer({0, 0});
    EXPECT_TRUE(Tick().empty()) << "the start position counts as seen";
    SetPointer({500, 400});
    EXPECT_FALSE(Tick().empty());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Tick().empty());
    SetPointer({500, 401});
    EXPECT_FALSE(Tick().empty());
    SetPointer({499, 401});
    EXPECT_FALSE(Tick().empty());
}

TEST_F(ReadoutTest, FirstRedrawUsesDrawScaleEvenFromTheUpdateTimer)
{
    Start("[Orientation]\nStartRuler=2\n");
    frmRuler->Tmrupdate->SetEnabled(true);
    frmRuler->TmrupdateTimer();
    EXPECT_FALSE(frmRuler->FirstDraw);
    EXPECT_EQ(frmRuler->LabelValue, 0) << "DrawScale keeps no label count";
    EXPECT_FALSE(frmRuler->Tmrupdate->Enabled());
    frmRuler->TmrupdateTimer();
    EXPECT_EQ(frmRuler->LabelValue, 100);
}

TEST_F(ReadoutTest, UpdateTimerSwitchesItselfOffWithoutAScale)
{
    Start("[Orientation]\nStartMes=6\n");
    frmRuler->Tmrupdate->SetEnabled(true);
    frmRuler->TmrupdateTimer();
    EXPECT_FALSE(frmRuler->Tmrupdate->Enabled());
    EXPECT_TRUE(frmRuler->FirstDraw);
    EXPECT_TRUE(texts_.empty());
}

TEST_F(ReadoutTest, VerticalRedrawsKeepOneTurnedFontAlive)
{
    Start("[Orientation]\nStartRuler=2\n");
    for (int y = 0; y < 20; ++y) {
        SetPointer({10, y + 1});
        Tick();
        EXPECT_EQ(TFontObject::Alive(), 1);
    }
    frmRuler->DrawHorizontalScale();
    SetPointer({10, 500});
    Tick();
    EXPECT_EQ(TFontObject::Alive(), 0) << "a horizontal redraw leaves the upright font";
}

TEST_F(ReadoutTest, AppliedColoursTakeTheBackgroundSwatchAtEachRedraw)
{
    Start("");
    frmRuler->LiveColours.BackgroundColor = 0x000000FF;
    SetPointer({1, 1});
    Tick();
    EXPECT_NE(frmRuler->BackgroundColor, 0x000000FF);
    frmRuler->ColorsApplied = true;
    SetPointer({2, 2});
    Tick();
    EXPECT_EQ(frmRuler->BackgroundColor, 0x000000FF);
    EXPECT_EQ(Pixel(150, 30), QColor(255, 0, 0));
}

} // namespace
