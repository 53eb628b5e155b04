// The live readout: the cursor's distance from the start edge and the ruler's length.
#include "ruler/URule.h"

#include "dialogs/UOptions.h"
#include "platform/GlobalCursor.h"
#include "ruler/ReadoutText.h"
#include "ruler/ScaleUnit.h"

#include <algorithm>
#include <limits>

namespace {

// The cursor's distance from the ruler's start edge, kept within the integers however
// far the window stands from the cursor.
int DistanceFromEdge(int cursor, int edge)
{
    const qint64 distance = qint64(cursor) - edge;
    return static_cast<int>(
        std::clamp<qint64>(distance, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const QString kReadoutFont = QStringLiteral("arial");
constexpr int kReadoutFontPoints = 8;
// Tenths of a degree that turn the baseline to run straight down the screen.
constexpr int kDownwardEscapement = -900;
constexpr int kOutlineFontsOnly = 7;

} // namespace

void TfrmRuler::tmrPosTimer()
{
    CursorPos = PollCursorPos();
    if (CursorPos.x() != LastCursorX || CursorPos.y() != LastCursorY)
        RedrawReadout();
    LastCursorX = CursorPos.x();
    LastCursorY = CursorPos.y();
}

void TfrmRuler::TmrupdateTimer()
{
    RedrawReadout();
    Tmrupdate->SetEnabled(false);
}

void TfrmRuler::RedrawReadout()
{
    TCanvas &canvas = imRuler->Canvas();
    canvas.SetFontName(kReadoutFont);
    canvas.SetFontSize(kReadoutFontPoints);
    if (frmOptions->ColorsApplied == 1)
        BackgroundColor = frmOptions->Shape2->BrushColor();
    FillFace(BackgroundColor);
    if (!HasScale(Orientation, MeasureUnit))
        return;

    if (FirstDraw == 1) {
        DrawScale();
        FirstDraw = 2;
    } else if (Orientation == kHorizontal) {
        DrawHorizontalScale();
    } else {
        DrawVerticalScale();
    }
    canvas.SetBrushStyle(TBrushStyle::bsClear);
    if (Orientation == kHorizontal)
        DrawHorizontalReadout();
    else
        DrawVerticalReadout();
}

void TfrmRuler::DrawHorizontalReadout()
{
    TCanvas &canvas = imRuler->Canvas();
    const QString position = PositionText(DistanceFromEdge(CursorPos.x(), Left()), MeasureUnit, kHorizontal);
    ReadoutLeft = HorizontalReadoutLeft(Width(), canvas.TextWidth(position));
    canvas.SetFontColor(frmOptions->Shape3->BrushColor());
    canvas.TextOut(ReadoutLeft, HorizontalReadoutTop(Height()), position);
    canvas.TextOut(Width() / 2 - 50, Height() / 2 + 10, TotalText(Width(), MeasureUnit));
}

void TfrmRuler::DrawVerticalReadout()
{
    TCanvas &canvas = imRuler->Canvas();
    const QString position = PositionText(DistanceFromEdge(CursorPos.y(), Top()), MeasureUnit, kVertical);
    ReadoutLeft = VerticalReadoutLeft(Width(), canvas.TextWidth(position));
    canvas.SetFontColor(frmOptions->Shape3->BrushColor());
    canvas.TextOut(ReadoutLeft, 3, position);
    const QString total = TotalText(Height(), MeasureUnit);
    MakeRotatedFont();
    canvas.TextOut(75, Height() / 2 - 30, total);
}

// Turns the canvas font to run down the ruler; the canvas owns the new font and
// releases the one before, so at most one turned font is alive.
void TfrmRuler::MakeRotatedFont()
{
    TCanvas &canvas = imRuler->Canvas();
    Escapement = kDownwardEscapement;
    RotatedFont = canvas.FontDescription();
    RotatedFont.Escapement = Escapement;
    RotatedFont.OutPrecision = kOutlineFontsOnly;
    canvas.SetFontHandle(CreateFontIndirect(RotatedFont));
}
