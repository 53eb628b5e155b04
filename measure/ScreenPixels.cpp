/*
 * Grabs live screen pixels through the one monitor under the area's centre.
 */
#include "measure/ScreenPixels.h"

#include "platform/XWayland.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

QImage livePixels(const QRect &area)
{
    QScreen *monitor = QGuiApplication::screenAt(area.center());
    if (!monitor || onXWayland())
        return {};
    // grabWindow counts from the monitor's corner: global x 2000 becomes 80 where it starts at
    // 1920.
    const QRect read = area.translated(-monitor->geometry().topLeft());
    return monitor->grabWindow(0, read.x(), read.y(), read.width(), read.height()).toImage();
}
