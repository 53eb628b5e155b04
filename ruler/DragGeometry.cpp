#include "ruler/DragGeometry.h"

TDragMode DragModeAt(int x, int y, int width, int height)
{
    if (x < kEndZone)
        return TDragMode::LeftEnd;
    if (x > width - kEndZone)
        return TDragMode::RightEnd;
    if (y < kEndZone)
        return TDragMode::TopEnd;
    if (y > height - kEndZone)
        return TDragMode::BottomEnd;
    return TDragMode::Move;
}
