#include "measure/MeasureOverlay.h"

#include "measure/Measurement.h"
#include "platform/Cursors.h"
#include "platform/GlobalCursor.h"
#include "ruler/KeyCommand.h"
#include "ruler/ScreenLayout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cstdlib>

namespace {

// The label stands this far right of and below the line's end, or left of and above it
// where the window ends.
constexpr int kLabelGap = 12;
// A slanted line is repainted in boxes of about this length along it; its bounding box
// alone would be most of the screen.
constexpr int kLinePiece = 32;

QRect Desktop()
{
    QRect desktop;
    for (const QRect &screen : ScreenRects())
        desktop |= screen;
    return desktop;
}

// The monitors as they show now, each grabbed where it stands on the desktop.
QPixmap StillPicture(const QRect &desktop)
{
    QPixmap picture(desktop.size() * DesktopScale());
    picture.setDevicePixelRatio(DesktopScale());
    picture.fill(Qt::black);
    QPainter painter(&picture);
    for (QScreen *screen : QGuiApplication::screens())
        painter.drawPixmap(screen->geometry().topLeft() - desktop.topLeft(), screen->grabWindow(0));
    return picture;
}

QRect Spanning(QPoint from, QPoint to)
{
    return QRect(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                 QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
}

// Every pixel a line from `from` to `to` may paint, as a few boxes along it.
QRegion LineReach(QPoint from, QPoint to)
{
    const QPoint span = to - from;
    const int pieces = std::max(1, std::max(std::abs(span.x()), std::abs(span.y())) / kLinePiece);
    QRegion reach;
    QPoint start = from;
    for (int piece = 1; piece <= pieces; ++piece) {
        const QPoint end = from + QPoint(span.x() * piece / pieces, span.y() * piece / pieces);
        reach += Spanning(start, end).adjusted(-2, -2, 2, 2);
        start = end;
    }
    return reach;
}

// One side of the label's place: past the point, or before it where that runs out of room.
int LabelSide(int at, int length, int room)
{
    return at + kLabelGap + length <= room ? at + kLabelGap : at - kLabelGap - length;
}

} // namespace

MeasureOverlay::MeasureOverlay(QWidget *live, const TRulerColours &colours, TMeasureUnit unit,
                               bool seeThrough)
    : QWidget(live, Qt::Window | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                        Qt::WindowStaysOnTopHint),
      colours_(colours), unit_(unit)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    const QRect desktop = Desktop();
    setGeometry(desktop);
    pointer_ = QCursor::pos() - desktop.topLeft();
    if (seeThrough) {
        setAttribute(Qt::WA_TranslucentBackground);
        return;
    }
    // The still picture covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    still_ = StillPicture(desktop);
    live_ = live;
    live->installEventFilter(this);
}

void MeasureOverlay::Open()
{
    show();
    activateWindow();
    ShowProgramCursor(QCursor(Qt::CrossCursor));
}

void MeasureOverlay::ShowMagnifier(bool on)
{
    magnifier_ = on;
    lensPixels_ = on ? ScreenPixels() : QImage();
}

void MeasureOverlay::ToggleMagnifier()
{
    const QRegion before = AtPointer();
    ShowMagnifier(!magnifier_);
    update(before + AtPointer());
    emit MagnifierToggled(magnifier_);
}

void MeasureOverlay::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    emit Closed();
}

void MeasureOverlay::keyPressEvent(QKeyEvent *event)
{
    const KeyCommand command = KeyCommandFor(event->key(), event->modifiers());
    // A held M repeats: only its first press counts, as only that one opened the window.
    if (event->key() == Qt::Key_Escape || (command.kind == KeyCommand::kMeasure && !event->isAutoRepeat()))
        close();
    else if (command.kind == KeyCommand::kMove)
        MovePointer(command.step);
    else if (command.kind == KeyCommand::kCopy)
        CopyMeasurement();
    else if (command.kind == KeyCommand::kMagnifier && !event->isAutoRepeat())
        ToggleMagnifier();
}

void MeasureOverlay::mouseMoveEvent(QMouseEvent *event)
{
    PointAt(event->position().toPoint());
}

void MeasureOverlay::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        SetPoint(event->position().toPoint());
}

// On the release, so that no release is left to reach a window beneath.
void MeasureOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        close();
}

void MeasureOverlay::PointAt(QPoint at)
{
    if (at == pointer_)
        return;
    const QRegion atPointer = AtPointer();
    const QRegion measured = Measured();
    MovePointerTo(at);
    Repaint(atPointer, measured);
}

// The first click sets A, the second B, the third A again.
void MeasureOverlay::SetPoint(QPoint at)
{
    const QRegion atPointer = AtPointer();
    const QRegion measured = Measured();
    MovePointerTo(at);
    if (a_ && !b_) {
        b_ = at;
    } else {
        a_ = at;
        b_.reset();
    }
    Repaint(atPointer, measured);
}

void MeasureOverlay::MovePointerTo(QPoint at)
{
    pointer_ = at;
    if (magnifier_)
        lensPixels_ = ScreenPixels();
}

// The pointer goes where the key says at once; the window hears of the warp later, if at all.
void MeasureOverlay::MovePointer(QPoint step)
{
    const QPoint to(std::clamp(pointer_.x() + step.x(), 0, width() - 1),
                    std::clamp(pointer_.y() + step.y(), 0, height() - 1));
    QCursor::setPos(mapToGlobal(to));
    PointAt(to);
}

void MeasureOverlay::CopyMeasurement() const
{
    if (a_)
        QGuiApplication::clipboard()->setText(MeasuredText());
}

// Measured in device pixels, however the desktop is scaled.
QString MeasureOverlay::MeasuredText() const
{
    return MeasurementText(ToDevicePixels(mapToGlobal(*a_)), ToDevicePixels(mapToGlobal(End())), unit_);
}

std::optional<PlacedText> MeasureOverlay::Label() const
{
    if (!a_)
        return std::nullopt;
    PlacedText label{{}, MeasuredText()};
    const QSize size = Reach(label).size();
    const QPoint end = End();
    label.at = QPoint(LabelSide(end.x(), size.width(), width()), LabelSide(end.y(), size.height(), height()));
    return label;
}

QRect MeasureOverlay::Lens() const
{
    if (!magnifier_)
        return {};
    const QScreen *monitor = QGuiApplication::screenAt(mapToGlobal(pointer_));
    return LensPlace(pointer_, monitor ? monitor->geometry().translated(-pos()) : rect());
}

QImage MeasureOverlay::ScreenPixels() const
{
    if (!still_.isNull()) {
        const QPoint device = (QPointF(pointer_) * still_.devicePixelRatio()).toPoint();
        return still_.toImage().copy(LensPixelsAround(device));
    }
    const QPoint at = mapToGlobal(pointer_);
    QScreen *monitor = QGuiApplication::screenAt(at);
    if (!monitor)
        return {};
    const QRect around = LensPixelsAround(at - monitor->geometry().topLeft());
    return monitor->grabWindow(0, around.x(), around.y(), around.width(), around.height()).toImage();
}

QRect MeasureOverlay::Clearing() const
{
    if (!magnifier_ || !still_.isNull())
        return {};
    constexpr int kStep = kLensPixels / 2;
    return LensPixelsAround(pointer_).adjusted(-kStep, -kStep, kStep, kStep);
}

QRegion MeasureOverlay::AtPointer() const
{
    return QRegion(pointer_.x(), 0, 1, height()) + QRect(0, pointer_.y(), width(), 1) + Lens() + Clearing();
}

QRegion MeasureOverlay::Measured() const
{
    return a_ ? LineReach(*a_, End()) + Reach(*Label()) : QRegion();
}

void MeasureOverlay::Repaint(const QRegion &atPointerBefore, const QRegion &measuredBefore)
{
    const QRegion measured = Measured();
    QRegion changed = atPointerBefore + AtPointer();
    if (measured != measuredBefore)
        changed += measuredBefore + measured;
    update(changed);
}

void MeasureOverlay::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (!still_.isNull()) {
        painter.drawPixmap(0, 0, still_);
        PaintLive(painter, event->region());
    }
    const QRect clearing = Clearing();
    if (!clearing.isEmpty())
        painter.setClipRegion(QRegion(rect()) - clearing);
    const QColor line = ToQColor(colours_.LineColor);
    painter.fillRect(QRect(pointer_.x(), 0, 1, height()), line);
    painter.fillRect(QRect(0, pointer_.y(), width(), 1), line);
    if (a_) {
        painter.setPen(line);
        painter.drawLine(*a_, End());
        PaintText(painter, *Label(), ToQColor(colours_.FontColor), ToQColor(colours_.BackgroundColor));
    }
    painter.setClipping(false);
    if (magnifier_)
        PaintLens(painter, Lens(), lensPixels_, colours_);
}

QPoint MeasureOverlay::LiveOffset() const
{
    return live_->geometry().topLeft() - geometry().topLeft();
}

// The live window as it paints itself now, in place of its still picture.
void MeasureOverlay::PaintLive(QPainter &painter, const QRegion &region)
{
    if (!live_)
        return;
    const QRect needed = (region.translated(-LiveOffset()) & live_->rect()).boundingRect();
    if (needed.isEmpty())
        return;
    paintingLive_ = true;
    const QPixmap picture = live_->grab(needed);
    paintingLive_ = false;
    painter.drawPixmap(LiveOffset() + needed.topLeft(), picture);
}

// The live window repainted itself beneath this one: its picture here follows.
bool MeasureOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == live_ && event->type() == QEvent::Paint && !paintingLive_)
        update(static_cast<QPaintEvent *>(event)->region().translated(LiveOffset()));
    return QWidget::eventFilter(watched, event);
}
