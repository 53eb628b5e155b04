// Moving and stretching the ruler with the mouse, and the cursor shapes that tell which.
#include "ruler/URule.h"

#include "platform/Cursors.h"
#include "platform/GlobalCursor.h"
#include "ruler/DragGeometry.h"
#include "ruler/ScaleUnit.h"
#include "ruler/ScreenLayout.h"

namespace {

constexpr int kOutlineFontsOnly = 7;

} // namespace

void TfrmRuler::imRulerMouseDown(Qt::MouseButton, int x, int y)
{
    DragMode = DragModeAt(x, y, Width(), Height());
    DragOffsetX = x;
    DragOffsetY = y;
    tmrPos->SetEnabled(false);
    tmrMove->SetEnabled(true);
    PositionX = Left();
    PositionY = Top();
    ResetReadoutFont();
}

// Labels drawn during a drag are upright arial 8; a turned font is released here.
void TfrmRuler::ResetReadoutFont()
{
    QFont font(QStringLiteral("arial"));
    font.setPixelSize(PointsToPixels(8));
    setFont(font);
    Escapement = 0;
    RotatedFont = TLogFont{};
    RotatedFont.Height = -PointsToPixels(8);
    RotatedFont.FaceName = font.family();
    RotatedFont.Escapement = Escapement;
    RotatedFont.OutPrecision = kOutlineFontsOnly;
    imRuler->Canvas().SetFontHandle(CreateFontIndirect(RotatedFont));
}

void TfrmRuler::tmrMoveTimer()
{
    const QPoint cursor = GetCursorPos();
    if ((Orientation == kHorizontal || Orientation == kVertical) && DragMode == kDragMove) {
        SetBounds(cursor.x() - DragOffsetX, cursor.y() - DragOffsetY, Width(), Height());
        SizeW = Width();
        SizeH = Height();
    } else if (Orientation == kHorizontal) {
        StretchHorizontally(cursor);
    } else if (Orientation == kVertical) {
        StretchVertically(cursor);
    }
    LastWidth = Width();
    LastHeight = Height();
    if (DragMode != kDragMove) {
        if (Orientation == kHorizontal)
            DrawHorizontalScale();
        else if (Orientation == kVertical)
            DrawVerticalScale();
    }
}

// The left end closes half the distance to the cursor at each tick; the right end
// jumps to it. A size outside the limits is not applied.
void TfrmRuler::StretchHorizontally(QPoint cursor)
{
    if (DragMode == kDragLeftEnd) {
        const int d = Left() - cursor.x();
        if (Width() + d <= kMinWidthExclusive || Width() + d >= kMaxLengthExclusive)
            return;
        const int h = d / 2;
        SetBounds(Left() - h, Top(), Width() + h, Height());
        SizeW = Width() + h;
        SizeH = Height();
        imRuler->SetBitmapWidth(Width());
    } else if (DragMode == kDragRightEnd) {
        const int v = cursor.x() - Left();
        if (v <= kMinWidthExclusive || v >= kMaxLengthExclusive)
            return;
        SetWidth(v);
        imRuler->SetBitmapWidth(v);
        SizeW = Width();
        SizeH = Height();
    }
}

void TfrmRuler::StretchVertically(QPoint cursor)
{
    if (DragMode == kDragTopEnd) {
        const int d = Top() - cursor.y();
        if (Height() + d <= kMinHeightExclusive || Height() + d >= kMaxLengthExclusive)
            return;
        const int h = d / 2;
        SetBounds(Left(), Top() - h, Width(), Height() + h);
        SizeW = Width();
        SizeH = Height() + h;
        imRuler->SetBitmapHeight(Height());
    } else if (DragMode == kDragBottomEnd) {
        const int v = cursor.y() - Top();
        if (v <= kMinHeightExclusive || v >= kMaxLengthExclusive)
            return;
        SetHeight(v);
        imRuler->SetBitmapHeight(Height());
        SizeW = Width();
        SizeH = Height();
    }
}

void TfrmRuler::imRulerMouseUp(Qt::MouseButton button, int, int)
{
    tmrMove->SetEnabled(false);
    tmrPos->SetEnabled(true);
    Tmrupdate->SetEnabled(true);
    DragMode = kDragMove;
    if (Orientation == kHorizontal)
        DrawHorizontalScale();
    else if (Orientation == kVertical)
        DrawVerticalScale();
    // A chosen item's command runs once this release has finished.
    if (button == Qt::RightButton)
        PopupMenu1->exec(GetCursorPos());
    ClampToScreen();
    // The ruler's place is where the release left it, so Esc and the orientation
    // commands keep a dragged ruler where it was put.
    PositionX = Left();
    PositionY = Top();
}

void TfrmRuler::ClampToScreen()
{
    const QRect clamped = ClampedToScreens(geometry(), Screen().Rects());
    SetBounds(clamped.left(), clamped.top(), Width(), Height());
}

void TfrmRuler::imRulerMouseMove(int x, int y)
{
    const int w = imRuler->width();
    const int h = imRuler->height();
    if (Orientation == kHorizontal)
        Screen().SetCursor(x < kEndZone || x > w - kEndZone ? crSizeWE : crRulerLine);
    else if (Orientation == kVertical)
        Screen().SetCursor(y < kEndZone || y > h - kEndZone ? crSizeNS : crRulerLine);
}

void TfrmRuler::Panel2MouseMove(int x, int y)
{
    const int w = imRuler->width();
    const int h = imRuler->height();
    if (x < kEndZone || x > w - kEndZone)
        Screen().SetCursor(crSizeWE);
    else if (y < kEndZone || y > h - kEndZone)
        Screen().SetCursor(crSizeNS);
    else
        Screen().SetCursor(crRulerLine);
}

void TfrmRuler::Image1MouseMove(int, int)
{
    Screen().SetCursor(crHandPoint);
}

void TfrmRuler::Image2MouseMove(int, int)
{
    Screen().SetCursor(crHandPoint);
}
