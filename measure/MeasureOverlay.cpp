#include "measure/MeasureOverlay.h"

#include "measure/Marks.h"
#include "measure/Measurement.h"
#include "measure/ScreenPixels.h"
#include "measure/StillDesktop.h"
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
#include <QTimer>

#include <algorithm>

namespace {

// See-through, the window's marks stand aside for this long before it reads the screen,
// so that the compositor has shown the screen without them.
constexpr int kCompositorCatchUpMs = 150;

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
    if (event->button() == Qt::LeftButton && !steppingAside_)
        SetPoint(event->position().toPoint());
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
    const QPoint at = event->position().toPoint();
    if (still_) {
        ReadSpan(at);
        Repaint(before);
        return;
    }
    steppingAside_ = true;
    update();
    QTimer::singleShot(kCompositorCatchUpMs, this, [this, at] {
        ReadSpan(at);
        steppingAside_ = false;
        update();
    });
}

void MeasureOverlay::ReadSpan(QPoint at)
{
    // A span ends at its monitor's edges: past them lies another screen.
    const QRect area = MonitorAt(at);
    const QImage pixels = ShownPixels(area);
    const qreal scale = pixels.devicePixelRatio();
    const QRect box = UniformSpan(pixels, (QPointF(at - area.topLeft()) * scale).toPoint());
    Span span{at, {}, box.size()};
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

void MeasureOverlay::PointAt(QPoint at)
{
    if (at == pointer_)
        return;
    const Marked before = MarkedNow();
    MovePointerTo(at);
    Repaint(before);
}

// The first click sets A, the second B, the third A again.
void MeasureOverlay::SetPoint(QPoint at)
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

void MeasureOverlay::MovePointerTo(QPoint at)
{
    pointer_ = at;
    if (magnifier_)
        ReadLens();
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
    if (span_ && !span_->box.isEmpty())
        QGuiApplication::clipboard()->setText(
            MeasurementText({}, {span_->length.width(), span_->length.height()}, unit_));
    else if (a_)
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
    label.at = LabelBeside(End(), Reach(label).size(), size());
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
    return magnifier_ ? LensPlace(pointer_, MonitorAt(pointer_)) : QRect();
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
    // pixels than the lens shows: it keeps the middle ones.
    const QImage around = LivePixels(LensPixelsAround(mapToGlobal(pointer_)));
    const QPoint middle = (QPointF(kLensPixels / 2, kLensPixels / 2) * around.devicePixelRatio()).toPoint();
    return around.isNull() ? around : around.copy(LensPixelsAround(middle));
}

QRect MeasureOverlay::Clearing() const
{
    if (!magnifier_ || still_)
        return {};
    constexpr int kStep = kLensPixels / 2;
    return LensPixelsAround(pointer_).adjusted(-kStep, -kStep, kStep, kStep);
}

QRegion MeasureOverlay::Crosshair(QPoint at) const
{
    return QRegion(at.x(), 0, 1, height()) + QRect(0, at.y(), width(), 1);
}

QRegion MeasureOverlay::Measured() const
{
    QRegion measured = span_ ? SpanReach(*span_, unit_, size()) : QRegion();
    if (a_)
        measured += LineReach(*a_, End()) + Reach(*Label());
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
    }
}

// The crosshair, the measured line and its label, and the span's lines and lengths,
// those of them that reach into `area`.
void MeasureOverlay::PaintMarks(QPainter &painter, const QRect &area) const
{
    const QColor line = ToQColor(colours_.LineColor);
    const QColor ink = ToQColor(colours_.FontColor);
    const QColor box = ToQColor(colours_.BackgroundColor);
    painter.fillRect(QRect(pointer_.x(), 0, 1, height()), line);
    painter.fillRect(QRect(0, pointer_.y(), width(), 1), line);
    painter.setPen(line);
    if (a_) {
        painter.drawLine(*a_, End());
        if (Reach(*Label()).intersects(area))
            PaintText(painter, *Label(), ink, box);
    }
    if (span_) {
        for (const QLine &spanLine : SpanLines(*span_))
            painter.drawLine(spanLine);
        for (const PlacedText &label : SpanTexts())
            if (Reach(label).intersects(area))
                PaintText(painter, label, ink, box);
    }
}
