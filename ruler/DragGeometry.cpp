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

QRect ClampedToScreen(QRect window, QSize screen)
{
    if (window.top() + window.height() < kScreenMargin)
        window.moveTop(kScreenMargin - window.height());
    if (window.left() + window.width() < kScreenMargin)
        window.moveLeft(kScreenMargin - window.width());
    if (window.left() > screen.width() - kScreenMargin)
        window.moveLeft(screen.width() - kScreenMargin);
    if (window.top() > screen.height() - kScreenMargin)
        window.moveTop(screen.height() - kScreenMargin);
    return window;
}
