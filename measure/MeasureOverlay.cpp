#include "measure/MeasureOverlay.h"

#include "core/KeyCommand.h"
#include "core/ScreenLayout.h"
#include "platform/GlobalCursor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

MeasureOverlay::MeasureOverlay(QWidget *live, const RulerColours &colours, Unit unit, bool seeThrough)
    : QWidget(live, Qt::Window | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                        Qt::WindowStaysOnTopHint),
      colours_(colours), seeThrough_(seeThrough), tools_(*this, unit)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    const QRect desktop = desktopRect();
    setGeometry(desktop);
    pointer_ = QPointF(cursorPosition()) / desktopScale() - desktop.topLeft();
    // A window made see-through can show a still picture too, should the compositor go.
    setAttribute(Qt::WA_TranslucentBackground, seeThrough);
    showSource(openScreenSource(desktop, live, seeThrough));
    prepareStillPicture();
}

void MeasureOverlay::showMagnifier(bool on)
{
    magnifier_ = on;
    if (on)
        readLens();
    else
        lensPixels_ = lensPicture_ = QImage();
}

void MeasureOverlay::toggleMagnifier()
{
    const Marked before = markedNow();
    showMagnifier(!magnifier_);
    repaintMarks(before);
    // The first read may still have seen the marks that now keep clear of the lens's pixels.
    if (magnifier_)
        source_->rereadWhenCaughtUp([this] {
            if (!magnifier_)
                return;
            readLens();
            update(lensArea());
        });
    emit magnifierToggled(magnifier_);
}

void MeasureOverlay::closeEvent(QCloseEvent *event)
{
    stillPictureTimer_.stop();
    source_->closing();
    QWidget::closeEvent(event);
    emit closed();
}

void MeasureOverlay::keyPressEvent(QKeyEvent *event)
{
    const KeyCommand command = keyCommandFor(event->key(), event->modifiers());
    // A held M repeats: only its first press counts, as only that one opened the window.
    if (event->key() == Qt::Key_Escape || (command.kind == KeyCommand::kMeasure && !event->isAutoRepeat()))
        close();
    else if (command.kind == KeyCommand::kMove)
        movePointer(command.step);
    else if (command.kind == KeyCommand::kCopy)
        copyMeasurement();
    else if (command.kind == KeyCommand::kMagnifier && !event->isAutoRepeat())
        toggleMagnifier();
}

void MeasureOverlay::mouseMoveEvent(QMouseEvent *event)
{
    pointAt(pointerAt(event->position()));
}

void MeasureOverlay::mousePressEvent(QMouseEvent *event)
{
    press(event, 1);
}

void MeasureOverlay::mouseDoubleClickEvent(QMouseEvent *event)
{
    press(event, 2);
}

// On the release, so that no release is left to reach a window beneath.
void MeasureOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        close();
}

// A press moves the pointer where it fell; the second of a double click falls where the
// first did. The tool that takes it measures, in place of the others.
void MeasureOverlay::press(QMouseEvent *event, int clicks)
{
    if (event->button() != Qt::LeftButton || source_->aside())
        return;
    const Marked before = markedNow();
    const QPointF at = pointerAt(event->position());
    if (clicks == 1)
        movePointerTo(at);
    tools_.press(at, clicks);
    repaintMarks(before);
}

void MeasureOverlay::readScreen(const QRect &area, std::function<void(const QImage &)> read)
{
    source_->readWithoutMarks([this, area, read = std::move(read)] {
        const Marked before = markedNow();
        read(source_->pixels(area));
        repaintMarks(before);
    });
}

QPointF MeasureOverlay::pointerAt(QPointF at) const
{
    const qreal scale = desktopScale();
    if (scale == 1)
        return at;
    const QPointF pointer = QPointF(cursorPosition()) / scale - pos();
    const QPointF off = pointer - at;
    return std::abs(off.x()) < 1 && std::abs(off.y()) < 1 ? pointer : at;
}

void MeasureOverlay::pointAt(QPointF at)
{
    if (at == pointer_)
        return;
    const Marked before = markedNow();
    movePointerTo(at);
    repaintMarks(before);
}

void MeasureOverlay::movePointerTo(QPointF at)
{
    pointer_ = at;
    if (magnifier_)
        readLens();
}

// The pointer goes where the key says at once; the window hears of the warp later, if at all.
void MeasureOverlay::movePointer(QPoint step)
{
    const qreal scale = devicePixelRatioF();
    const QPoint at = (pointer_ * scale).toPoint() + step;
    const QSize device = (QSizeF(size()) * scale).toSize();
    const QPoint to(std::clamp(at.x(), 0, device.width() - 1), std::clamp(at.y(), 0, device.height() - 1));
    moveCursorTo(devicePixel({}) + to);
    pointAt(QPointF(to) / scale);
}

void MeasureOverlay::copyMeasurement() const
{
    if (const std::optional<QString> text = tools_.text())
        QGuiApplication::clipboard()->setText(*text);
}

QPoint MeasureOverlay::devicePixel(QPointF at) const
{
    return (mapToGlobal(at) * desktopScale()).toPoint();
}

QRect MeasureOverlay::monitorAt(QPoint at) const
{
    const QScreen *monitor = QGuiApplication::screenAt(mapToGlobal(at));
    return monitor ? monitor->geometry().translated(-pos()) : rect();
}

QRect MeasureOverlay::lensArea() const
{
    return magnifier_ ? lensPlace(pointer_.toPoint(), monitorAt(pointer_.toPoint())) : QRect();
}

// The lens is painted here once a move, and copied into every rectangle a repaint needs.
void MeasureOverlay::readLens()
{
    lensPixels_ = lensPixels();
    const qreal scale = devicePixelRatioF();
    const QSize size = lensArea().size();
    // One picture for every move: a fresh one a move costs the memory's page faults too.
    if (lensPicture_.size() != size * scale) {
        lensPicture_ = QImage(size * scale, QImage::Format_RGB32);
        lensPicture_.setDevicePixelRatio(scale);
    }
    QPainter painter(&lensPicture_);
    paintLens(painter, QRect(QPoint(), size), lensPixels_, colours_);
}

// On a scaled desktop the pixels around the pointer hold more device pixels than the lens
// shows: it keeps those around the pointer's own.
QImage MeasureOverlay::lensPixels() const
{
    const QRect read = lensPixelsAround(pointer_.toPoint());
    const QImage around = source_->pixels(read);
    return around.isNull() ? around : around.copy(lensPixelsAround(pixelAt(around, read, pointer_)));
}

QRect MeasureOverlay::clearing() const
{
    return magnifier_ ? source_->clearing(lensPixelsAround(pointer_.toPoint())) : QRect();
}

QRegion MeasureOverlay::crosshair(QPointF at) const
{
    return QRegion(QRectF(at.x(), 0, 1, height()).toAlignedRect()) +
           QRectF(0, at.y(), width(), 1).toAlignedRect();
}

MeasureOverlay::Marked MeasureOverlay::markedNow() const
{
    return {pointer_, QRegion(lensArea()) + clearing(), marksReach(tools_.marks())};
}

void MeasureOverlay::repaintMarks(const Marked &before)
{
    const Marked now = markedNow();
    QRegion changed = (crosshair(before.pointer) ^ crosshair(now.pointer)) + before.lens + now.lens;
    if (now.measured != before.measured)
        changed += before.measured + now.measured;
    update(changed);
    source_->keepClear(clearing());
}

void MeasureOverlay::paintEvent(QPaintEvent *event)
{
    if (source_->aside())
        return;
    QPainter painter(this);
    const ToolMarks marks = tools_.marks();
    // Nothing beneath the lens shows: it is opaque.
    const QRect lens = lensArea();
    const QRegion beneath = event->region() - lens;
    const QRegion marked = beneath - clearing();
    // A rectangle at a time: under a clip of one rectangle Qt's raster engine copies and
    // fills directly, where under a clip of many, or none, it shares the work out to threads.
    for (const QRect &part : beneath) {
        painter.setClipRect(part);
        source_->paintBackground(painter);
        for (const QRect &markPart : marked &part) {
            painter.setClipRect(markPart);
            paintMarks(painter, markPart, marks);
        }
    }
    if (event->region().intersects(lens)) {
        painter.setClipRect(lens);
        painter.drawImage(lens.topLeft(), lensPicture_);
        // A text is read whole or not at all: the labels stand above the lens.
        paintLabels(painter, lens, marks);
    }
}

// The crosshair and the tools' lines, then the labels, those of them that reach into `area`.
void MeasureOverlay::paintMarks(QPainter &painter, const QRect &area, const ToolMarks &marks) const
{
    const QColor line = colours_.lineColour;
    painter.fillRect(QRectF(pointer_.x(), 0, 1, height()), line);
    painter.fillRect(QRectF(0, pointer_.y(), width(), 1), line);
    painter.setPen(line);
    for (const QLineF &toolLine : marks.lines)
        painter.drawLine(toolLine);
    paintLabels(painter, area, marks);
}

void MeasureOverlay::paintLabels(QPainter &painter, const QRect &area, const ToolMarks &marks) const
{
    for (const PlacedText &label : marks.labels)
        if (reachOf(label).intersects(area))
            paintText(painter, label, colours_.fontColour, colours_.backgroundColour);
}
