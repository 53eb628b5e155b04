#include "measure/MeasureOverlay.h"

#include "measure/Marks.h"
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
#include <cmath>

MeasureOverlay::MeasureOverlay(QWidget *live, const RulerColours &colours, Unit unit, bool seeThrough)
    : QWidget(live, Qt::Window | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                        Qt::WindowStaysOnTopHint),
      colours_(colours), unit_(unit)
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
    if (event->button() == Qt::LeftButton && !source_->Aside())
        SetPoint(PointerAt(event->position()));
}

// A double click measures the span of uniform colour where it fell, in place of A and B.
void MeasureOverlay::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || source_->Aside())
        return;
    const Marked before = MarkedNow();
    a_.reset();
    b_.reset();
    span_.reset();
    const QPointF at = PointerAt(event->position());
    source_->ReadWithoutMarks([this, at] {
        const Marked unread = MarkedNow();
        ReadSpan(at);
        Repaint(unread);
    });
    Repaint(before);
}

void MeasureOverlay::ReadSpan(QPointF at)
{
    // A span ends at its monitor's edges: past them lies another screen.
    const QRect area = MonitorAt(at.toPoint());
    const QImage pixels = source_->Pixels(area);
    const qreal scale = pixels.devicePixelRatio();
    const QRect box = UniformSpan(pixels, PixelAt(pixels, area, at));
    Span span{at.toPoint(), {}, box.size()};
    if (!box.isEmpty())
        span.box = QRectF(QPointF(box.topLeft()) / scale, QSizeF(box.size()) / scale)
                       .toRect()
                       .translated(area.topLeft());
    span_ = span;
}

// On the release, so that no release is left to reach a window beneath.
void MeasureOverlay::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        close();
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

// The first click sets A, the second B, the third A again.
void MeasureOverlay::SetPoint(QPointF at)
{
    const Marked before = MarkedNow();
    MovePointerTo(at);
    span_.reset();
    if (a_ && !b_) {
        b_ = at;
    } else {
        a_ = at;
        b_.reset();
    }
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
    if (span_ && !span_->box.isEmpty())
        QGuiApplication::clipboard()->setText(
            MeasurementText({}, {span_->length.width(), span_->length.height()}, unit_));
    else if (a_)
        QGuiApplication::clipboard()->setText(MeasuredText());
}

// Measured in device pixels, however the desktop is scaled.
QString MeasureOverlay::MeasuredText() const
{
    return MeasurementText(DevicePixel(*a_), DevicePixel(End()), unit_);
}

QPoint MeasureOverlay::DevicePixel(QPointF at) const
{
    return (mapToGlobal(at) * DesktopScale()).toPoint();
}

std::optional<PlacedText> MeasureOverlay::Label() const
{
    if (!a_)
        return std::nullopt;
    PlacedText label{{}, MeasuredText()};
    label.at = LabelBeside(End().toPoint(), Reach(label).size(), size());
    return label;
}

QList<PlacedText> MeasureOverlay::SpanTexts() const
{
    return span_ ? SpanLabels(*span_, unit_, size()) : QList<PlacedText>();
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

QRegion MeasureOverlay::Measured() const
{
    QRegion measured = span_ ? SpanReach(*span_, unit_, size()) : QRegion();
    if (a_)
        measured += LineReach(a_->toPoint(), End().toPoint()) + Reach(*Label());
    return measured;
}

MeasureOverlay::Marked MeasureOverlay::MarkedNow() const
{
    return {pointer_, QRegion(Lens()) + Clearing(), Measured()};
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
    // Nothing beneath the lens shows: it is opaque.
    const QRect lens = Lens();
    const QRegion beneath = event->region() - lens;
    const QRegion marks = beneath - Clearing();
    // A rectangle at a time: under a clip of one rectangle Qt's raster engine copies and
    // fills directly, where under a clip of many, or none, it shares the work out to threads.
    for (const QRect &part : beneath) {
        painter.setClipRect(part);
        source_->PaintBackground(painter);
        for (const QRect &markPart : marks &part) {
            painter.setClipRect(markPart);
            PaintMarks(painter, markPart);
        }
    }
    if (event->region().intersects(lens)) {
        painter.setClipRect(lens);
        painter.drawImage(lens.topLeft(), lensPicture_);
        // A text is read whole or not at all: the labels stand above the lens.
        PaintLabels(painter, lens);
    }
}

// The crosshair, the measured line and the span's lines, then the labels, those of them
// that reach into `area`.
void MeasureOverlay::PaintMarks(QPainter &painter, const QRect &area) const
{
    const QColor line = ToQColor(colours_.lineColour);
    painter.fillRect(QRectF(pointer_.x(), 0, 1, height()), line);
    painter.fillRect(QRectF(0, pointer_.y(), width(), 1), line);
    painter.setPen(line);
    if (a_)
        painter.drawLine(QLineF(*a_, End()));
    if (span_)
        for (const QLine &spanLine : SpanLines(*span_))
            painter.drawLine(spanLine);
    PaintLabels(painter, area);
}

void MeasureOverlay::PaintLabels(QPainter &painter, const QRect &area) const
{
    QList<PlacedText> labels = SpanTexts();
    if (a_)
        labels.append(*Label());
    for (const PlacedText &label : labels)
        if (Reach(label).intersects(area))
            PaintText(painter, label, ToQColor(colours_.fontColour), ToQColor(colours_.backgroundColour));
}
