#include "ruler/DragGeometry.h"

std::uint8_t DragModeAt(int x, int y, int width, int height)
{
    if (x < kEndZone)
        return kDragLeftEnd;
    if (x > width - kEndZone)
        return kDragRightEnd;
    if (y < kEndZone)
        return kDragTopEnd;
    if (y > height - kEndZone)
        return kDragBottomEnd;
    return kDragMove;
}
