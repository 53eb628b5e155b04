#include "measure/ScreenPixels.h"

#include "platform/GlobalCursor.h"
#include "platform/XWayland.h"
#include "ruler/ScreenLayout.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

QRect Desktop()
{
    QRect desktop;
    for (const QRect &screen : ScreenRects())
        desktop |= screen;
    return desktop;
}

QImage StillPicture(const QRect &desktop)
{
    QImage picture(desktop.size() * DesktopScale(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(DesktopScale());
    picture.fill(Qt::black);
    QPainter painter(&picture);
    for (QScreen *screen : QGuiApplication::screens())
        painter.drawPixmap(screen->geometry().topLeft() - desktop.topLeft(), screen->grabWindow(0));
    return picture;
}

QImage LivePixels(const QRect &area)
{
    QScreen *monitor = QGuiApplication::screenAt(area.center());
    if (!monitor || OnXWayland())
        return {};
    const QRect read = area.translated(-monitor->geometry().topLeft());
    return monitor->grabWindow(0, read.x(), read.y(), read.width(), read.height()).toImage();
}
