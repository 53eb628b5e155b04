#include "measure/MeasureOverlay.h"

#include "core/KeyCommand.h"
#include "core/ScreenLayout.h"
#include "platform/Cursors.h"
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
      colours_(colours), tools_(*this, unit)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    const QRect desktop = DesktopRect();
    setGeometry(desktop);
    pointer_ = QPointF(CursorPosition()) / DesktopScale() - desktop.topLeft();
    source_ = OpenScreenSource(desktop, live, seeThrough);
    setAttribute(source_->Opaque() ? Qt::WA_OpaquePaintEvent : Qt::WA_TranslucentBackground);
    connect(source_.get(), &ScreenSource::Changed, this, qOverload<const QRegion &>(&QWidget::update));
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
    if (on)
        ReadLens();
    else
        lensPixels_ = lensPicture_ = QImage();
}

void MeasureOverlay::ToggleMagnifier()
{
    const Marked before = MarkedNow();
    ShowMagnifier(!magnifier_);
    Repaint(before);
    // The first read may still have seen the marks that now keep clear of the lens's pixels.
    if (magnifier_)
        source_->RereadWhenCaughtUp([this] {
            if (!magnifier_)
                return;
            ReadLens();
            update(Lens());
        });
    emit MagnifierToggled(magnifier_);
}

void MeasureOverlay::closeEvent(QCloseEvent *event)
{
    source_->Closing();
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
    PointAt(PointerAt(event->position()));
}

void MeasureOverlay::mousePressEvent(QMouseEvent *event)
{
    Press(event, 1);
}

void MeasureOverlay::mouseDoubleClickEvent(QMouseEvent *event)
{
    Press(event, 2);
}

// On the release, so that no release is left to reach a window beneath.
void MeasureOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        close();
}

// A press moves the pointer where it fell; the second of a double click falls where the
// first did. The tool that takes it measures, in place of the others.
void MeasureOverlay::Press(QMouseEvent *event, int clicks)
{
    if (event->button() != Qt::LeftButton || source_->Aside())
        return;
    const Marked before = MarkedNow();
    const QPointF at = PointerAt(event->position());
    if (clicks == 1)
        MovePointerTo(at);
    tools_.Press(at, clicks);
    Repaint(before);
}

void MeasureOverlay::ReadScreen(const QRect &area, std::function<void(const QImage &)> read)
{
    source_->ReadWithoutMarks([this, area, read = std::move(read)] {
        const Marked before = MarkedNow();
        read(source_->Pixels(area));
        Repaint(before);
    });
}

QPointF MeasureOverlay::PointerAt(QPointF at) const
{
    const qreal scale = DesktopScale();
    if (scale == 1)
        return at;
    const QPointF pointer = QPointF(CursorPosition()) / scale - pos();
    const QPointF off = pointer - at;
    return std::abs(off.x()) < 1 && std::abs(off.y()) < 1 ? pointer : at;
}

void MeasureOverlay::PointAt(QPointF at)
{
    if (at == pointer_)
        return;
    const Marked before = MarkedNow();
    MovePointerTo(at);
    Repaint(before);
}

void MeasureOverlay::MovePointerTo(QPointF at)
{
    pointer_ = at;
    if (magnifier_)
        ReadLens();
}

// The pointer goes where the key says at once; the window hears of the warp later, if at all.
void MeasureOverlay::MovePointer(QPoint step)
{
    const qreal scale = devicePixelRatioF();
    const QPoint at = (pointer_ * scale).toPoint() + step;
    const QSize device = (QSizeF(size()) * scale).toSize();
    const QPoint to(std::clamp(at.x(), 0, device.width() - 1), std::clamp(at.y(), 0, device.height() - 1));
    MoveCursorTo(DevicePixel({}) + to);
    PointAt(QPointF(to) / scale);
}

void MeasureOverlay::CopyMeasurement() const
{
    if (const std::optional<QString> text = tools_.Text())
        QGuiApplication::clipboard()->setText(*text);
}

QPoint MeasureOverlay::DevicePixel(QPointF at) const
{
    return (mapToGlobal(at) * DesktopScale()).toPoint();
}

QRect MeasureOverlay::MonitorAt(QPoint at) const
{
    const QScreen *monitor = QGuiApplication::screenAt(mapToGlobal(at));
    return monitor ? monitor->geometry().translated(-pos()) : rect();
}

QRect MeasureOverlay::Lens() const
{
    return magnifier_ ? LensPlace(pointer_.toPoint(), MonitorAt(pointer_.toPoint())) : QRect();
}

// The lens is painted here once a move, and copied into every rectangle a repaint needs.
void MeasureOverlay::ReadLens()
{
    lensPixels_ = LensPixels();
    const qreal scale = devicePixelRatioF();
    const QSize size = Lens().size();
    // One picture for every move: a fresh one a move costs the memory's page faults too.
    if (lensPicture_.size() != size * scale) {
        lensPicture_ = QImage(size * scale, QImage::Format_RGB32);
        lensPicture_.setDevicePixelRatio(scale);
    }
    QPainter painter(&lensPicture_);
    PaintLens(painter, QRect(QPoint(), size), lensPixels_, colours_);
}

// On a scaled desktop the pixels around the pointer hold more device pixels than the lens
// shows: it keeps those around the pointer's own.
QImage MeasureOverlay::LensPixels() const
{
    const QRect read = LensPixelsAround(pointer_.toPoint());
    const QImage around = source_->Pixels(read);
    return around.isNull() ? around : around.copy(LensPixelsAround(PixelAt(around, read, pointer_)));
}

QRect MeasureOverlay::Clearing() const
{
    return magnifier_ ? source_->Clearing(LensPixelsAround(pointer_.toPoint())) : QRect();
}

QRegion MeasureOverlay::Crosshair(QPointF at) const
{
    return QRegion(QRectF(at.x(), 0, 1, height()).toAlignedRect()) +
           QRectF(0, at.y(), width(), 1).toAlignedRect();
}

MeasureOverlay::Marked MeasureOverlay::MarkedNow() const
{
    return {pointer_, QRegion(Lens()) + Clearing(), MarksReach(tools_.Marks())};
}

void MeasureOverlay::Repaint(const Marked &before)
{
    const Marked now = MarkedNow();
    QRegion changed = (Crosshair(before.pointer) ^ Crosshair(now.pointer)) + before.lens + now.lens;
    if (now.measured != before.measured)
        changed += before.measured + now.measured;
    update(changed);
    source_->KeepClear(Clearing());
}

void MeasureOverlay::paintEvent(QPaintEvent *event)
{
    if (source_->Aside())
        return;
    QPainter painter(this);
    const ToolMarks marks = tools_.Marks();
    // Nothing beneath the lens shows: it is opaque.
    const QRect lens = Lens();
    const QRegion beneath = event->region() - lens;
    const QRegion marked = beneath - Clearing();
    // A rectangle at a time: under a clip of one rectangle Qt's raster engine copies and
    // fills directly, where under a clip of many, or none, it shares the work out to threads.
    for (const QRect &part : beneath) {
        painter.setClipRect(part);
        source_->PaintBackground(painter);
        for (const QRect &markPart : marked &part) {
            painter.setClipRect(markPart);
            PaintMarks(painter, markPart, marks);
        }
    }
    if (event->region().intersects(lens)) {
        painter.setClipRect(lens);
        painter.drawImage(lens.topLeft(), lensPicture_);
        // A text is read whole or not at all: the labels stand above the lens.
        PaintLabels(painter, lens, marks);
    }
}

// The crosshair and the tools' lines, then the labels, those of them that reach into `area`.
void MeasureOverlay::PaintMarks(QPainter &painter, const QRect &area, const ToolMarks &marks) const
{
    const QColor line = colours_.lineColour;
    painter.fillRect(QRectF(pointer_.x(), 0, 1, height()), line);
    painter.fillRect(QRectF(0, pointer_.y(), width(), 1), line);
    painter.setPen(line);
    for (const QLineF &toolLine : marks.lines)
        painter.drawLine(toolLine);
    PaintLabels(painter, area, marks);
}

void MeasureOverlay::PaintLabels(QPainter &painter, const QRect &area, const ToolMarks &marks) const
{
    for (const PlacedText &label : marks.labels)
        if (Reach(label).intersects(area))
            PaintText(painter, label, colours_.fontColour, colours_.backgroundColour);
}
