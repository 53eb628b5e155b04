// The ruler's face: the fill, the ticks along both long edges and their labels.
#include "ruler/URule.h"

#include "platform/Rounding.h"
#include "ruler/ScaleUnit.h"

void TfrmRuler::DrawScale()
{
    if (!HasScale(Orientation, MeasureUnit))
        return;
    // Labels in the live font colour, not FontColor, so a colour chosen in Options shows.
    const TColor label = LiveColours.FontColor;
    if (Orientation == TOrientation::Horizontal) {
        // Every tick in the live line colour, not LineColor.
        const TColor line = LiveColours.LineColor;
        PaintHorizontalFace({line, line, label});
    } else {
        PaintVerticalFace({BackgroundColor, LineColor, label});
    }
}

void TfrmRuler::DrawHorizontalScale()
{
    if (!ScaleUnitOf(MeasureUnit))
        return;
    // Every tick in the live line colour, not LineColor.
    const TColor line = LiveColours.LineColor;
    PaintHorizontalFace({line, line, std::nullopt});
    Orientation = TOrientation::Horizontal;
}

void TfrmRuler::DrawVerticalScale()
{
    if (!ScaleUnitOf(MeasureUnit))
        return;
    LabelValue = PaintVerticalFace({BackgroundColor, LineColor, std::nullopt});
    Orientation = TOrientation::Vertical;
}

void TfrmRuler::DrawOrientedScale()
{
    if (Orientation == TOrientation::Horizontal)
        DrawHorizontalScale();
    else if (Orientation == TOrientation::Vertical)
        DrawVerticalScale();
}

void TfrmRuler::FillLiveFace()
{
    // The live background, not BackgroundColor, which follows it only after OK.
    FillFace(LiveColours.BackgroundColor);
}

// Ticks stand after each step, up to the first one past the far end; each labelled
// position has a long tick, as on a vertical ruler.
void TfrmRuler::PaintHorizontalFace(const TickColours &colours)
{
    const ScaleUnit unit = *ScaleUnitOf(MeasureUnit);
    const int width = Width();
    const int height = Height();
    TCanvas &canvas = imRuler->Canvas();
    FillLiveFace();

    const int labelTop = Nearest(height * 0.5 - 5);
    int p = 0;
    int label = unit.firstLabel;
    do {
        p += unit.tickStep;
        const int length = TickLength(p, unit);
        canvas.SetPenColor(p == unit.tickStep ? colours.first : colours.rest);
        canvas.MoveTo(p, 0);
        canvas.LineTo(p, length);
        canvas.MoveTo(p, height - length);
        canvas.LineTo(p, height);
        if (p % unit.labelPeriod == 0) {
            if (colours.label)
                canvas.SetFontColor(*colours.label);
            canvas.TextOut(p - 5, labelTop, QString::number(label));
            label += unit.labelIncrement;
        }
    } while (p <= width);
}

// Ticks stand from the top edge on; each labelled position has a long tick. Returns
// the label number that would come next.
int TfrmRuler::PaintVerticalFace(const TickColours &colours)
{
    const ScaleUnit unit = *ScaleUnitOf(MeasureUnit);
    const int width = Width();
    const int height = Height();
    TCanvas &canvas = imRuler->Canvas();
    FillLiveFace();

    const int middle = Nearest(width * 0.5);
    int p = 0;
    int label = unit.firstLabel;
    do {
        const int length = TickLength(p, unit);
        canvas.SetPenColor(p == 0 ? colours.first : colours.rest);
        canvas.MoveTo(0, p);
        canvas.LineTo(length, p);
        canvas.MoveTo(width, p);
        canvas.LineTo(width - length, p);
        p += unit.tickStep;
        if (p % unit.labelPeriod == 0) {
            if (colours.label)
                canvas.SetFontColor(*colours.label);
            const int left = middle - (label < unit.labelShiftThreshold ? 2 : 5);
            canvas.TextOut(left, p - 5, QString::number(label));
            label += unit.labelIncrement;
        }
    } while (p <= height);
    return label;
}
