#include "measure/StillDesktop.h"

#include <QPainter>

#include <utility>

// The live window is painted in whole at the first use: a repaint of it still pending
// when the screen was read is in no picture of the screen.
StillDesktop::StillDesktop(const QRect &desktop, QWidget *live)
    : desktop_(desktop), live_(live), changed_(live->rect())
{
    taking_ = std::make_unique<DesktopPicture>(desktop, [this](QImage picture) {
        picture_ = std::move(picture);
        taken_ = true;
        emit becameReady();
    });
}

// The picture's own pixels where the area lies within it, not a copy: a span reads a
// whole monitor at once, however large.
QImage StillDesktop::pixels(const QRect &area) const
{
    const QImage &picture = stillPicture();
    if (picture.isNull())
        return picture;
    const qreal scale = picture.devicePixelRatio();
    const QRect device = QRectF(QPointF(area.topLeft()) * scale, QSizeF(area.size()) * scale).toRect();
    if (!picture.rect().contains(device))
        return picture.copy(device);
    QImage view(picture.constScanLine(device.y()) + device.x() * (picture.depth() / 8), device.width(),
                device.height(), picture.bytesPerLine(), picture.format());
    view.setDevicePixelRatio(scale);
    return view;
}

void StillDesktop::paintBackground(QPainter &painter) const
{
    const QImage &picture = stillPicture();
    if (picture.isNull())
        painter.fillRect(QRect(QPoint(), desktop_.size()), Qt::black);
    else
        painter.drawImage(0, 0, picture);
}

// Paints what the live window changed into the picture, so that a move of the crosshair
// over it copies the picture and paints nothing of the window again.
const QImage &StillDesktop::stillPicture() const
{
    if (!live_ || changed_.isEmpty() || picture_.isNull())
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

void StillDesktop::closing()
{
    taking_.reset();
    picture_ = QImage();
}
