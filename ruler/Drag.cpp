// Moving and stretching the ruler with the mouse, and the cursor shapes that tell which.
#include "ruler/URule.h"

#include "platform/Cursors.h"
#include "platform/GlobalCursor.h"
#include "ruler/DragGeometry.h"
#include "ruler/ScaleUnit.h"
#include "ruler/ScreenLayout.h"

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
    imRuler->Canvas().SetFontHandle(CreateFontIndirect(RotatedFont));
}

void TfrmRuler::tmrMoveTimer()
{
    const QPoint cursor = GetCursorPos();
    if ((Orientation == TOrientation::Horizontal || Orientation == TOrientation::Vertical) &&
        DragMode == TDragMode::Move) {
        SetBounds(cursor.x() - DragOffsetX, cursor.y() - DragOffsetY, Width(), Height());
        SizeW = Width();
        SizeH = Height();
    } else if (Orientation == TOrientation::Horizontal || Orientation == TOrientation::Vertical) {
        Stretch(cursor);
    }
    LastWidth = Width();
    LastHeight = Height();
    if (DragMode != TDragMode::Move)
        DrawOrientedScale();
}

// A horizontal ruler stretches along x from its left and right ends, a vertical one
// along y from its top and bottom ends. The start end closes half the distance to the
// cursor at each tick, and its saved length runs ahead of the window by that half; the
// far end jumps to the cursor. A length outside the limits is not applied.
void TfrmRuler::Stretch(QPoint cursor)
{
    const bool vertical = Orientation == TOrientation::Vertical;
    const QRect window = geometry();
    const int start = vertical ? window.top() : window.left();
    const int length = vertical ? window.height() : window.width();
    const int along = vertical ? cursor.y() : cursor.x();
    const int minExclusive = vertical ? kMinHeightExclusive : kMinWidthExclusive;
    const auto withinLimits = [minExclusive](int l) { return minExclusive < l && l < kMaxLengthExclusive; };
    int newStart = start;
    int newLength = 0;
    int runAhead = 0;
    if (DragMode == (vertical ? TDragMode::TopEnd : TDragMode::LeftEnd)) {
        const int d = start - along;
        if (!withinLimits(length + d))
            return;
        runAhead = d / 2;
        newStart = start - runAhead;
        newLength = length + runAhead;
    } else if (DragMode == (vertical ? TDragMode::BottomEnd : TDragMode::RightEnd)) {
        newLength = along - start;
        if (!withinLimits(newLength))
            return;
    } else {
        return;
    }
    if (vertical) {
        SetBounds(Left(), newStart, Width(), newLength);
        imRuler->SetBitmapHeight(Height());
    } else {
        SetBounds(newStart, Top(), newLength, Height());
        imRuler->SetBitmapWidth(Width());
    }
    SizeW = Width() + (vertical ? 0 : runAhead);
    SizeH = Height() + (vertical ? runAhead : 0);
}

void TfrmRuler::imRulerMouseUp(Qt::MouseButton button, int, int)
{
    tmrMove->SetEnabled(false);
    tmrPos->SetEnabled(true);
    Tmrupdate->SetEnabled(true);
    DragMode = TDragMode::Move;
    DrawOrientedScale();
    // A chosen item's command runs once this release has finished.
    if (button == Qt::RightButton)
        Menu->exec(GetCursorPos());
    ClampToScreen();
    // The ruler's place is where the release left it, so Esc and the orientation
    // commands keep a dragged ruler where it was put.
    PositionX = Left();
    PositionY = Top();
}

void TfrmRuler::ClampToScreen()
{
    const QRect clamped = ClampedToScreens(geometry(), ScreenRects());
    SetBounds(clamped.left(), clamped.top(), Width(), Height());
}

void TfrmRuler::imRulerMouseMove(int x, int y)
{
    const int w = imRuler->width();
    const int h = imRuler->height();
    if (Orientation == TOrientation::Horizontal)
        ShowProgramCursor(x < kEndZone || x > w - kEndZone ? QCursor(Qt::SizeHorCursor) : lineCursor_);
    else if (Orientation == TOrientation::Vertical)
        ShowProgramCursor(y < kEndZone || y > h - kEndZone ? QCursor(Qt::SizeVerCursor) : lineCursor_);
}

// The cursor shape that a move to where the pointer stands would give, for a ruler that
// changed under a resting pointer.
void TfrmRuler::ShowCursorAtPointer()
{
    const QPoint inside = mapFromGlobal(GetCursorPos());
    if (!rect().contains(inside))
        return;
    const QWidget *under = childAt(inside);
    if (under == Image1)
        Image1MouseMove(inside.x(), inside.y());
    else if (under == Image2)
        Image2MouseMove(inside.x(), inside.y());
    else
        imRulerMouseMove(inside.x(), inside.y());
}

void TfrmRuler::Panel2MouseMove(int x, int y)
{
    const int w = imRuler->width();
    const int h = imRuler->height();
    if (x < kEndZone || x > w - kEndZone)
        ShowProgramCursor(QCursor(Qt::SizeHorCursor));
    else if (y < kEndZone || y > h - kEndZone)
        ShowProgramCursor(QCursor(Qt::SizeVerCursor));
    else
        ShowProgramCursor(lineCursor_);
}

void TfrmRuler::Image1MouseMove(int, int)
{
    ShowProgramCursor(QCursor(Qt::PointingHandCursor));
}

void TfrmRuler::Image2MouseMove(int, int)
{
    ShowProgramCursor(QCursor(Qt::PointingHandCursor));
}
