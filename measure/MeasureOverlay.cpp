#include "measure/MeasureOverlay.h"

#include "measure/Marks.h"
#include "measure/Measurement.h"
#include "measure/ScreenPixels.h"
#include "measure/StillDesktop.h"
#include "platform/Cursors.h"
#include "platform/GlobalCursor.h"
#include "core/KeyCommand.h"
#include "core/ScreenLayout.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// See-through, the window's marks stand aside for this long before it reads the screen,
// so that the compositor has shown the screen without them.
constexpr int kCompositorCatchUpMs = 150;

} // namespace

MeasureOverlay::MeasureOverlay(QWidget *live, const RulerColours &colours, Unit unit, bool seeThrough)
    : QWidget(live, Qt::Window | Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint |
                        Qt::WindowStaysOnTopHint),
      colours_(colours), unit_(unit), live_(live), liveOpacity_(live->windowOpacity())
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    const QRect desktop = DesktopRect();
    setGeometry(desktop);
    pointer_ = QPointF(CursorPosition()) / DesktopScale() - desktop.topLeft();
    if (seeThrough) {
        setAttribute(Qt::WA_TranslucentBackground);
        return;
    }
    // The still picture covers every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    still_ = std::make_unique<StillDesktop>(desktop, live);
    connect(still_.get(), &StillDesktop::Changed, this, qOverload<const QRegion &>(&QWidget::update));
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
    // See-through, the first read still saw the crosshair that now keeps clear of the lens's
    // pixels: it reads again once the compositor has shown the screen without it.
    if (magnifier_ && !still_)
        QTimer::singleShot(kCompositorCatchUpMs, this, [this] {
            if (!magnifier_)
                return;
            ReadLens();
            update(Lens());
        });
    emit MagnifierToggled(magnifier_);
}

void MeasureOverlay::closeEvent(QCloseEvent *event)
{
    if (live_ && !still_) {
        live_->clearMask();
        live_->setWindowOpacity(liveOpacity_);
    }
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
    if (event->button() == Qt::LeftButton && !steppingAside_)
        SetPoint(PointerAt(event->position()));
}

// A double click measures the span of uniform colour where it fell, in place of A and B.
void MeasureOverlay::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || steppingAside_)
        return;
    const Marked before = MarkedNow();
    a_.reset();
    b_.reset();
    span_.reset();
    const QPointF at = PointerAt(event->position());
    if (still_) {
        ReadSpan(at);
        Repaint(before);
        return;
    }
    StepAside(true);
    QTimer::singleShot(kCompositorCatchUpMs, this, [this, at] {
        ReadSpan(at);
        StepAside(false);
    });
}

void MeasureOverlay::ReadSpan(QPointF at)
{
    // A span ends at its monitor's edges: past them lies another screen.
    const QRect area = MonitorAt(at.toPoint());
    const QImage pixels = ShownPixels(area);
    const qreal scale = pixels.devicePixelRatio();
    const QRect box = UniformSpan(pixels, ((at - area.topLeft()) * scale).toPoint());
    Span span{at.toPoint(), {}, box.size()};
    if (!box.isEmpty())
        span.box = QRectF(QPointF(box.topLeft()) / scale, QSizeF(box.size()) / scale)
                       .toRect()
                       .translated(area.topLeft());
    span_ = span;
}

QImage MeasureOverlay::ShownPixels(const QRect &area) const
{
    if (!still_)
        return LivePixels(area.translated(pos()));
    const QImage &picture = still_->Picture();
    const qreal scale = picture.devicePixelRatio();
    return picture.copy(QRectF(QPointF(area.topLeft()) * scale, QSizeF(area.size()) * scale).toRect());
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
    lensPixels_ = ScreenPixels();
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

QImage MeasureOverlay::ScreenPixels() const
{
    if (still_) {
        const QImage &picture = still_->Picture();
        return picture.copy(LensPixelsAround((QPointF(pointer_) * picture.devicePixelRatio()).toPoint()));
    }
    // On a scaled desktop the grab of the pixels around the pointer holds more device
    // pixels than the lens shows: it keeps those around the pointer's own.
    const QPointF pointer = mapToGlobal(pointer_);
    const QRect read = LensPixelsAround(pointer.toPoint());
    const QImage around = LivePixels(read);
    const QPoint middle = ((pointer - read.topLeft()) * around.devicePixelRatio()).toPoint();
    return around.isNull() ? around : around.copy(LensPixelsAround(middle));
}

QRect MeasureOverlay::Clearing() const
{
    if (!magnifier_ || still_)
        return {};
    constexpr int kStep = kLensPixels / 2;
    return LensPixelsAround(pointer_.toPoint()).adjusted(-kStep, -kStep, kStep, kStep);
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
    ClearLiveWindow();
}

void MeasureOverlay::ClearLiveWindow()
{
    if (still_ || !live_)
        return;
    const QRect clearing = Clearing().translated(mapToGlobal(QPoint()) - live_->mapToGlobal(QPoint()));
    const QRegion shown = clearing.intersects(live_->rect()) ? QRegion(live_->rect()) - clearing : QRegion();
    if (shown == live_->mask())
        return;
    if (shown.isEmpty())
        live_->clearMask();
    else
        live_->setMask(shown);
}

void MeasureOverlay::StepAside(bool aside)
{
    steppingAside_ = aside;
    update();
    if (live_)
        live_->setWindowOpacity(aside ? 0 : liveOpacity_);
}

void MeasureOverlay::paintEvent(QPaintEvent *event)
{
    if (steppingAside_)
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
        if (still_)
            painter.drawImage(0, 0, still_->Picture());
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
    const QColor line = colours_.lineColour;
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
            PaintText(painter, label, colours_.fontColour, colours_.backgroundColour);
}
