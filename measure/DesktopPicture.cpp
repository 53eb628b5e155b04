#include "measure/DesktopPicture.h"

#include "platform/GlobalCursor.h"
#include "platform/ScreenRead.h"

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

} // namespace

DesktopPicture::DesktopPicture(const QRect &desktop, std::function<void(QImage)> taken)
    : desktop_(desktop), taken_(std::move(taken))
{
    if (!readsScreenOffThread()) {
        QMetaObject::invokeMethod(
            this, [this] { taken_(grabbedByQt(desktop_)); }, Qt::QueuedConnection);
        return;
    }
    const qreal scale = desktopScale();
    const QRect device(desktop.topLeft() * scale, desktop.size() * scale);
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
