/*
 * Keeps a bitmap that a canvas draws on and paints it one to one at the widget's top-left corner.
 * Changes the canvas reports become queued updates, or are gathered and repainted before
 * DrawAtOnce returns. The canvas holds a pointer to the bitmap and may have drawing pending, so it
 * is flushed before the bitmap's pixels are read, replaced or painted.
 */
#include "platform/Image.h"

#include "platform/Application.h"
#include "platform/Form.h"

#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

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
    // Without tracking, Qt sends moves only while a button is held, and OnMouseMove would miss the
    // rest.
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
    // The old picture stays at the top left: growing from 10 to 15 pixels wide adds 5 black
    // columns, shrinking cuts off the right.
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(Qt::black);
    QPainter(&resized).drawImage(0, 0, bitmap_);
    bitmap_ = resized;
    update();
}

void TImage::DrawAtOnce(const std::function<void()> &draw)
{
    // While the flag is set, changes join one bounding rectangle: 10-pixel squares at x 0 and x 90
    // in one row give a repaint 100 pixels wide.
    drawingAtOnce_ = true;
    CallGuarded(draw);
    drawingAtOnce_ = false;
    // A hidden widget is painted whole when shown, so only a shown one has work to do.
    const QRect drawn = std::exchange(drawnAtOnce_, QRect());
    if (!drawn.isEmpty())
        repaint(drawn);
}

void TImage::SetPicture(const QImage &picture, bool transparent)
{
    canvas_.Flush();
    bitmap_ = picture.convertToFormat(QImage::Format_ARGB32);
    setAttribute(Qt::WA_OpaquePaintEvent, !transparent);
    if (transparent && !bitmap_.isNull()) {
        // The key is copied first, as the loop clears the corner pixel too.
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
    // QWidget's own handler passes a double click on as a press, so without OnDblClick it reaches
    // OnMouseDown.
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
    // The reader opens the file itself; a path that cannot be read gives a null image.
    return ReadBuiltInImage(&file, "xpm");
}
