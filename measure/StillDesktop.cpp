#include "measure/StillDesktop.h"

#include "platform/GlobalCursor.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace {

// The monitors as they show now, each grabbed where it stands in `desktop`.
QImage PictureOf(const QRect &desktop)
{
    QImage picture(desktop.size() * DesktopScale(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(DesktopScale());
    picture.fill(Qt::black);
    QPainter painter(&picture);
    for (QScreen *screen : QGuiApplication::screens())
        painter.drawPixmap(screen->geometry().topLeft() - desktop.topLeft(), screen->grabWindow(0));
    return picture;
}

} // namespace

StillDesktop::StillDesktop(const QRect &desktop, QWidget *live)
    : desktop_(desktop), picture_(PictureOf(desktop)), live_(live)
{
    live->installEventFilter(this);
}

// Paints what the live window changed into the picture, so that a move of the crosshair
// over it copies the picture and paints nothing of the window again.
const QImage &StillDesktop::Picture()
{
    if (!live_ || changed_.isEmpty())
        return picture_;
    const QRegion changed = changed_.translated(-LiveOffset()) & live_->rect();
    changed_ = QRegion();
    if (changed.isEmpty())
        return picture_;
    QPainter painter(&picture_);
    takingIn_ = true;
    live_->render(&painter, LiveOffset() + changed.boundingRect().topLeft(), changed);
    takingIn_ = false;
    return picture_;
}

QPoint StillDesktop::LiveOffset() const
{
    return live_->geometry().topLeft() - desktop_.topLeft();
}

bool StillDesktop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == live_ && event->type() == QEvent::Paint && !takingIn_) {
        const QRegion changed = static_cast<QPaintEvent *>(event)->region().translated(LiveOffset());
        changed_ += changed;
        emit Changed(changed);
    }
    return QObject::eventFilter(watched, event);
}
