#pragma once

#include "platform/Canvas.h"

#include <QImage>
#include <QWidget>

#include <functional>

// A control that shows a bitmap at its top-left corner. The bitmap has a canvas to
// draw on; a transparent picture leaves out the colour of its bottom-left pixel.
class TImage : public QWidget
{
    Q_OBJECT
public:
    explicit TImage(QWidget *parent);

    TCanvas &Canvas() { return canvas_; }
    // The finished bitmap, with all drawing so far on it.
    const QImage &Bitmap();
    // The bitmap's size, read without finishing the drawing under way.
    QSize BitmapSize() const { return bitmap_.size(); }
    void SetBitmapSize(int width, int height);
    void SetBitmapWidth(int width) { SetBitmapSize(width, bitmap_.height()); }
    void SetBitmapHeight(int height) { SetBitmapSize(bitmap_.width(), height); }

    // Runs `draw` on the canvas and repaints what it drew before returning, without
    // waiting for the event loop.
    void DrawAtOnce(const std::function<void()> &draw);

    // Shows a picture, sized to it.
    void SetPicture(const QImage &picture, bool transparent);

    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseDown;
    std::function<void(Qt::MouseButton button, int x, int y)> OnMouseUp;
    std::function<void(int x, int y)> OnMouseMove;
    std::function<void()> OnDblClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QImage bitmap_;
    TCanvas canvas_;
    bool drawingAtOnce_ = false;
    QRect drawnAtOnce_;
};

// An image in a format built into Qt (XPM, XBM), read by that reader alone: a plain
// load first opens every image plugin to ask whether it knows the data.
QImage ReadBuiltInImage(QIODevice *device, const char *format);
// One of the program's own XPM pictures.
QImage LoadXpm(const QString &path);
