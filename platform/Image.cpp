#include "platform/Image.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/X11Put.h"

#include <QBackingStore>
#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <cstring>
#include <utility>

TImage::TImage(QWidget *parent) : QWidget(parent), bitmap_(1, 1, QImage::Format_RGB32), canvas_(&bitmap_)
{
    bitmap_.fill(Qt::black);
    canvas_.SetOnChange([this](const QRect &changed) {
        if (drawingAtOnce_)
            drawnAtOnce_ |= changed;
        else
            update(changed);
    });
    setMouseTracking(true);
    // The bitmap covers every pixel, so Qt need not paint what lies beneath first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

const QImage &TImage::Bitmap()
{
    canvas_.Flush();
    return bitmap_;
}

void TImage::SetBitmapSize(int width, int height)
{
    const QSize desktop = DesktopSize();
    const QSize size(BoundedSide(width, desktop.width()), BoundedSide(height, desktop.height()));
    if (size == bitmap_.size())
        return;
    canvas_.Flush();
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(Qt::black);
    QPainter(&resized).drawImage(0, 0, bitmap_);
    bitmap_ = resized;
    update();
}

void TImage::DrawAtOnce(const std::function<void()> &draw)
{
    drawingAtOnce_ = true;
    CallGuarded(draw);
    drawingAtOnce_ = false;
    canvas_.Flush();
    const QRect drawn = std::exchange(drawnAtOnce_, QRect());
    if (!drawn.isEmpty() && !PutOnScreen(drawn))
        update(drawn);
}

namespace {

// Rows of the first format can be copied byte for byte into an image of the second: an
// opaque pixel has the same bytes premultiplied.
bool CopiesAsIs(QImage::Format from, QImage::Format to)
{
    return from == to || (from == QImage::Format_RGB32 && to == QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// True when all of `rect`, in this widget's coordinates, shows in the window: it lies
// within every parent and no other widget is stacked over it.
bool TImage::Uncovered(const QRect &rect) const
{
    QRect place = rect;
    for (const QWidget *widget = this; !widget->isWindow(); widget = widget->parentWidget()) {
        const QWidget *parent = widget->parentWidget();
        const QObjectList &stack = parent->children();
        for (auto above = stack.begin() + stack.indexOf(widget) + 1; above != stack.end(); ++above) {
            const auto *sibling = qobject_cast<const QWidget *>(*above);
            if (sibling && !sibling->isWindow() && sibling->isVisible() &&
                sibling->geometry().intersects(place.translated(widget->pos())))
                return false;
        }
        place.translate(widget->pos());
        if (!parent->rect().contains(place))
            return false;
    }
    return children().isEmpty();
}

// Copies a part of the bitmap into the window's backing store and shows it, as a repaint
// would but without the widget machinery: the readout changes at every pointer move.
// The store keeps the pixels for Qt's later flushes of that part (after an expose).
// False where another widget shares those pixels or the store is not a plain image of
// the window's own pixels.
bool TImage::PutOnScreen(const QRect &rect)
{
    QBackingStore *store = backingStore();
    QWindow *shownIn = window()->windowHandle();
    if (!store || !isVisible() || !shownIn || !shownIn->isExposed())
        return false;
    const QRect shown = rect & bitmap_.rect() & this->rect();
    if (shown.isEmpty())
        return true;
    if (!Uncovered(shown))
        return false;
    const QRect inWindow(mapTo(window(), shown.topLeft()), shown.size());
    store->beginPaint(inWindow);
    QPaintDevice *device = store->paintDevice();
    auto *image = device && device->devType() == QInternal::Image ? static_cast<QImage *>(device) : nullptr;
    const bool plain = image && CopiesAsIs(bitmap_.format(), image->format()) &&
                       image->devicePixelRatio() == 1 && image->rect().contains(inWindow);
    if (plain) {
        const qsizetype from = shown.left() * 4;
        const qsizetype to = inWindow.left() * 4;
        for (int row = 0; row < shown.height(); ++row)
            std::memcpy(image->scanLine(inWindow.top() + row) + to,
                        bitmap_.constScanLine(shown.top() + row) + from, shown.width() * 4);
    }
    store->endPaint();
    if (plain && !PutOnX11Window(shownIn, *image, inWindow))
        store->flush(inWindow, shownIn);
    return plain;
}

void TImage::SetPicture(const QImage &picture, bool transparent)
{
    canvas_.Flush();
    bitmap_ = picture.convertToFormat(QImage::Format_ARGB32);
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    if (transparent && !bitmap_.isNull()) {
        const QRgb key = bitmap_.pixel(0, bitmap_.height() - 1);
        for (int y = 0; y < bitmap_.height(); ++y)
            for (int x = 0; x < bitmap_.width(); ++x)
                if (bitmap_.pixel(x, y) == key)
                    bitmap_.setPixel(x, y, qRgba(0, 0, 0, 0));
    }
    resize(bitmap_.size());
    update();
}

void TImage::paintEvent(QPaintEvent *event)
{
    canvas_.Flush();
    QPainter painter(this);
    for (const QRect &rect : event->region())
        painter.drawImage(rect.topLeft(), bitmap_, rect);
    // A widget larger than its bitmap shows the window's colour beyond it.
    for (const QRect &rect : event->region().subtracted(bitmap_.rect()))
        painter.fillRect(rect, palette().window());
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    CallGuarded(OnMouseDown, event->button(), at.x(), at.y());
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    CallGuarded(OnMouseUp, event->button(), at.x(), at.y());
}

void TImage::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    CallGuarded(OnMouseMove, at.x(), at.y());
}

void TImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (OnDblClick)
        CallGuarded(OnDblClick);
    else
        QWidget::mouseDoubleClickEvent(event);
}

QImage ReadBuiltInImage(QIODevice *device, const char *format)
{
    QImageReader reader(device, format);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage LoadXpm(const QString &path)
{
    QFile file(path);
    return ReadBuiltInImage(&file, "xpm");
}
