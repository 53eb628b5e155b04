#include "measure/DesktopPicture.h"

#include "platform/GlobalCursor.h"
#include "platform/ScreenRead.h"
#include "platform/ScreenshotPortal.h"
#include "platform/XWayland.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <utility>

namespace {

QRegion monitorsIn(const QRect &desktop)
{
    QRegion monitors;
    for (const QScreen *screen : QGuiApplication::screens())
        monitors += screen->geometry().translated(-desktop.topLeft());
    return monitors;
}

// Through Qt, on its own thread, which waits meanwhile: each monitor grabbed where it stands in `desktop`.
QImage grabbedByQt(const QRect &desktop)
{
    QImage picture(desktop.size() * desktopScale(), QImage::Format_RGB32);
    if (picture.isNull())
        return picture;
    picture.setDevicePixelRatio(desktopScale());
    picture.fill(Qt::black);
    QPainter painter(&picture);
    for (QScreen *screen : QGuiApplication::screens())
        painter.drawPixmap(screen->geometry().topLeft() - desktop.topLeft(), screen->grabWindow(0));
    return picture;
}

// The portal pictures the whole desktop, as the X screen under XWayland covers it, maybe at
// another scale: each device pixel takes the nearest of its pixels, so that colours stay
// exact and edges sharp.
QImage onDevicePixels(const QImage &shot, QSize device)
{
    if (shot.isNull())
        return shot;
    const QImage fitted =
        shot.size() == device ? shot : shot.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return fitted.convertToFormat(QImage::Format_RGB32);
}

} // namespace

DesktopPicture::DesktopPicture(const QRect &desktop, std::function<void(QImage)> taken)
    : desktop_(desktop), taken_(std::move(taken))
{
    const qreal scale = desktopScale();
    const QRect device(desktop.topLeft() * scale, desktop.size() * scale);
    // XWayland's root window holds no picture of the screen.
    if (onXWayland()) {
        portal_ = askScreenshotPortal(
            [this, device](const QImage &shot) { finish(onDevicePixels(shot, device.size())); });
        return;
    }
    if (!readsScreenOffThread()) {
        QMetaObject::invokeMethod(
            this, [this] { taken_(grabbedByQt(desktop_)); }, Qt::QueuedConnection);
        return;
    }
    reader_ = std::thread([this, device] {
        QImage read = readScreen(device, cancelled_);
        QMetaObject::invokeMethod(
            this, [this, read = std::move(read)]() mutable { finish(std::move(read)); },
            Qt::QueuedConnection);
    });
}

DesktopPicture::~DesktopPicture()
{
    cancelled_ = true;
    if (reader_.joinable())
        reader_.join();
}

// The read holds whatever the X server shows outside the monitors: black there, as in
// Qt's own picture.
void DesktopPicture::finish(QImage picture)
{
    if (!picture.isNull()) {
        picture.setDevicePixelRatio(desktopScale());
        QPainter painter(&picture);
        painter.setClipRegion(QRegion(QRect(QPoint(), desktop_.size())) - monitorsIn(desktop_));
        painter.fillRect(QRect(QPoint(), desktop_.size()), Qt::black);
    }
    taken_(std::move(picture));
}
