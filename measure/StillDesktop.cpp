#include "measure/StillDesktop.h"

#include "platform/GlobalCursor.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <utility>

namespace {

// The monitors as they show now, each grabbed where it stands in `desktop`.
QImage pictureOf(const QRect &desktop)
{
    QImage picture(desktop.size() * desktopScale(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(desktopScale());
    picture.fill(Qt::black);
    QPainter painter(&picture);
    for (QScreen *screen : QGuiApplication::screens())
        painter.drawPixmap(screen->geometry().topLeft() - desktop.topLeft(), screen->grabWindow(0));
    return picture;
}

} // namespace

// The live window is painted in whole at the first use: a repaint of it still pending
// when the screen was read is in no picture of the screen.
StillDesktop::StillDesktop(const QRect &desktop, QWidget *live)
    : desktop_(desktop), picture_(pictureOf(desktop)), live_(live), changed_(live->rect())
{
}

QImage StillDesktop::pixels(const QRect &area) const
{
    const QImage &picture = stillPicture();
    const qreal scale = picture.devicePixelRatio();
    return picture.copy(QRectF(QPointF(area.topLeft()) * scale, QSizeF(area.size()) * scale).toRect());
}

void StillDesktop::paintBackground(QPainter &painter) const
{
    painter.drawImage(0, 0, stillPicture());
}

// Paints what the live window changed into the picture, so that a move of the crosshair
// over it copies the picture and paints nothing of the window again.
const QImage &StillDesktop::stillPicture() const
{
    if (!live_ || changed_.isEmpty())
        return picture_;
    const QRegion changed = std::exchange(changed_, {}) & live_->rect();
    if (changed.isEmpty())
        return picture_;
    QPainter painter(&picture_);
    live_->render(&painter, liveOffset() + changed.boundingRect().topLeft(), changed);
    return picture_;
}

QPoint StillDesktop::liveOffset() const
{
    return live_->geometry().topLeft() - desktop_.topLeft();
}

void StillDesktop::rulerChanged(const QRegion &area)
{
    changed_ += area;
    emit changed(area.translated(liveOffset()));
}
