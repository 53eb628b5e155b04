/*
 * Keeps the ruler's window reachable on the monitors and its saved geometry within bounds. The
 * placement functions work only on the rectangles passed in, while a few others ask Qt for the
 * current screens on each call. A start place falls back on the release rule, which tests each
 * screen before pulling the window towards the nearest.
 */
#include "core/ScreenLayout.h"

#include "core/Rounding.h"
#include "platform/GlobalCursor.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdint>

namespace {

// Squared distance from a point to the nearest pixel of a rectangle; 0 inside it.
std::int64_t squaredDistance(const QPoint &point, const QRect &rect)
{
    // QRect's right edge is its last pixel, left + width - 1: for columns 0 to 1919, x = 1925
    // gives 6.
    const std::int64_t dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const std::int64_t dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

QRect clampedToScreen(QRect window, const QRect &screen)
{
    if (window.top() + window.height() < screen.top() + kScreenMargin)
        window.moveTop(screen.top() + kScreenMargin - window.height());
    if (window.left() + window.width() < screen.left() + kScreenMargin)
        window.moveLeft(screen.left() + kScreenMargin - window.width());
    // On a screen 1920 wide from 0, a left of 1950 becomes 1904, so columns 1904 to 1919 still
    // show.
    if (window.left() > screen.left() + screen.width() - kScreenMargin)
        window.moveLeft(screen.left() + screen.width() - kScreenMargin);
    if (window.top() > screen.top() + screen.height() - kScreenMargin)
        window.moveTop(screen.top() + screen.height() - kScreenMargin);
    return window;
}

QRect nearestScreen(const QRect &window, const QList<QRect> &screens)
{
    const QPoint middle = window.center();
    return *std::min_element(screens.begin(), screens.end(), [&middle](const QRect &a, const QRect &b) {
        return squaredDistance(middle, a) < squaredDistance(middle, b);
    });
}

QRect clampedToScreens(const QRect &window, const QList<QRect> &screens)
{
    // Also protects nearestScreen, which dereferences the smallest element and so needs one.
    if (screens.isEmpty())
        return window;
    // The four rules leave alone a window that keeps the margin on that screen.
    for (const QRect &screen : screens)
        if (clampedToScreen(window, screen) == window)
            return window;
    return clampedToScreen(window, nearestScreen(window, screens));
}

QRect startPlace(const QRect &window, const QList<QRect> &screens)
{
    // One shared pixel is enough here, whereas a release demands the full margin.
    const bool shows = std::any_of(screens.begin(), screens.end(),
                                   [&window](const QRect &screen) { return screen.intersects(window); });
    return shows ? window : clampedToScreens(window, screens);
}

QPoint homePlace(const QRect &primary)
{
    // A 1920 by 1080 screen at the origin gives (710, 470).
    return primary.topLeft() +
           QPoint(nearest(primary.width() * 0.5 - 250), nearest(primary.height() * 0.5 - 70));
}

QList<QRect> screenRects()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    QList<QRect> rects;
    if (primary)
        rects.append(primary->geometry());
    // Without a primary screen the pointer is null, so this loop adds them all.
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen != primary)
            rects.append(screen->geometry());
    return rects;
}

QRect primaryScreenRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QRect desktopRect()
{
    QRect desktop;
    for (const QScreen *screen : QGuiApplication::screens())
        desktop |= screen->geometry();
    return desktop;
}

int boundedSide(int side, int desktopSide)
{
    // The floor also keeps the upper bound above 1, as std::clamp requires, even when no screen
    // makes the desktop side 0.
    return std::clamp(side, 1, std::max(desktopSide, kSideFloor));
}

int boundedCoordinate(int coordinate)
{
    constexpr int kCoordinateLimit = 32767;
    return std::clamp(coordinate, -kCoordinateLimit - 1, kCoordinateLimit);
}

QRect boundedWindow(int left, int top, int width, int height)
{
    const QSize desktop = desktopRect().size();
    return QRect(boundedCoordinate(left), boundedCoordinate(top), boundedSide(width, desktop.width()),
                 boundedSide(height, desktop.height()));
}

QPoint toDevicePixels(QPoint qtPixels)
{
    return (QPointF(qtPixels) * desktopScale()).toPoint();
}

QPoint toQtPixels(QPoint devicePixels)
{
    // Rounding loses detail: at scale 1.5, device pixel 4 becomes 3 here and 5 on the way back.
    return (QPointF(devicePixels) / desktopScale()).toPoint();
}
