#include "core/ScreenLayout.h"

#include "core/Rounding.h"
#include "platform/GlobalCursor.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cstdint>

namespace {

// Squared distance from a point to the nearest pixel of a rectangle; 0 inside it.
std::int64_t SquaredDistance(const QPoint &point, const QRect &rect)
{
    const std::int64_t dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
    const std::int64_t dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

QRect ClampedToScreen(QRect window, const QRect &screen)
{
    if (window.top() + window.height() < screen.top() + kScreenMargin)
        window.moveTop(screen.top() + kScreenMargin - window.height());
    if (window.left() + window.width() < screen.left() + kScreenMargin)
        window.moveLeft(screen.left() + kScreenMargin - window.width());
    if (window.left() > screen.left() + screen.width() - kScreenMargin)
        window.moveLeft(screen.left() + screen.width() - kScreenMargin);
    if (window.top() > screen.top() + screen.height() - kScreenMargin)
        window.moveTop(screen.top() + screen.height() - kScreenMargin);
    return window;
}

QRect NearestScreen(const QRect &window, const QList<QRect> &screens)
{
    const QPoint middle = window.center();
    return *std::min_element(screens.begin(), screens.end(), [&middle](const QRect &a, const QRect &b) {
        return SquaredDistance(middle, a) < SquaredDistance(middle, b);
    });
}

QRect ClampedToScreens(const QRect &window, const QList<QRect> &screens)
{
    if (screens.isEmpty())
        return window;
    // The four rules leave alone a window that keeps the margin on that screen.
    for (const QRect &screen : screens)
        if (ClampedToScreen(window, screen) == window)
            return window;
    return ClampedToScreen(window, NearestScreen(window, screens));
}

QRect StartPlace(const QRect &window, const QList<QRect> &screens)
{
    const bool shows = std::any_of(screens.begin(), screens.end(),
                                   [&window](const QRect &screen) { return screen.intersects(window); });
    return shows ? window : ClampedToScreens(window, screens);
}

QPoint HomePlace(const QRect &primary)
{
    return primary.topLeft() +
           QPoint(Nearest(primary.width() * 0.5 - 250), Nearest(primary.height() * 0.5 - 70));
}

QList<QRect> ScreenRects()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    QList<QRect> rects;
    if (primary)
        rects.append(primary->geometry());
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen != primary)
            rects.append(screen->geometry());
    return rects;
}

QRect PrimaryScreenRect()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect();
}

QRect DesktopRect()
{
    QRect desktop;
    for (const QScreen *screen : QGuiApplication::screens())
        desktop |= screen->geometry();
    return desktop;
}

int BoundedSide(int side, int desktopSide)
{
    return std::clamp(side, 1, std::max(desktopSide, kSideFloor));
}

int BoundedCoordinate(int coordinate)
{
    constexpr int kCoordinateLimit = 32767;
    return std::clamp(coordinate, -kCoordinateLimit - 1, kCoordinateLimit);
}

QRect BoundedWindow(int left, int top, int width, int height)
{
    const QSize desktop = DesktopRect().size();
    return QRect(BoundedCoordinate(left), BoundedCoordinate(top), BoundedSide(width, desktop.width()),
                 BoundedSide(height, desktop.height()));
}

QPoint ToDevicePixels(QPoint qtPixels)
{
    return (QPointF(qtPixels) * DesktopScale()).toPoint();
}

QPoint ToQtPixels(QPoint devicePixels)
{
    return (QPointF(devicePixels) / DesktopScale()).toPoint();
}
