/*
 * Works out, without keeping state, which part of the ruler a press grabs and which lengths a
 * ruler may take. A length past the limits is refused by stretchedSize but clamped by usableSize.
 */
#include "ruler/DragGeometry.h"

#include <algorithm>

DragMode dragModeAt(int x, int y, int width, int height)
{
    if (x < kEndZone)
        return DragMode::LeftEnd;
    // At width 200 this zone is x = 196 to 199; 195 is not greater than 195 and falls through.
    if (x > width - kEndZone)
        return DragMode::RightEnd;
    if (y < kEndZone)
        return DragMode::TopEnd;
    if (y > height - kEndZone)
        return DragMode::BottomEnd;
    return DragMode::Move;
}

bool stretchReaches(int length, Orientation orientation)
{
    const int minExclusive = orientation == Orientation::Vertical ? kMinHeightExclusive : kMinWidthExclusive;
    return minExclusive < length && length < kMaxLengthExclusive;
}

QSize usableSize(QSize size, Orientation orientation)
{
    const int longest = kMaxLengthExclusive - 1;
    if (orientation == Orientation::Vertical)
        return {std::clamp(size.width(), kMinThickness, longest),
                std::clamp(size.height(), kMinHeightExclusive + 1, longest)};
    return {std::clamp(size.width(), kMinWidthExclusive + 1, longest),
            std::clamp(size.height(), kMinThickness, longest)};
}

QSize stretchedSize(QSize size, Orientation orientation, int change)
{
    // From width 1200 a change of 9 gives 1209 and is applied; 10 gives 1210 and is refused whole,
    // not cut short.
    if (orientation == Orientation::Horizontal && stretchReaches(size.width() + change, orientation))
        return {size.width() + change, size.height()};
    if (orientation == Orientation::Vertical && stretchReaches(size.height() + change, orientation))
        return {size.width(), size.height() + change};
    return size;
}
