#include "ruler/DragGeometry.h"

#include <algorithm>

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

bool StretchReaches(int length, TOrientation orientation)
{
    const int minExclusive = orientation == TOrientation::Vertical ? kMinHeightExclusive : kMinWidthExclusive;
    return minExclusive < length && length < kMaxLengthExclusive;
}

QSize UsableSize(QSize size, TOrientation orientation)
{
    const int longest = kMaxLengthExclusive - 1;
    if (orientation == TOrientation::Vertical)
        return {std::clamp(size.width(), kMinThickness, longest),
                std::clamp(size.height(), kMinHeightExclusive + 1, longest)};
    return {std::clamp(size.width(), kMinWidthExclusive + 1, longest),
            std::clamp(size.height(), kMinThickness, longest)};
}
