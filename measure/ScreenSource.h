#pragma once

#include <QImage>
#include <QObject>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>

// What measure mode's window shows of the screen beneath its marks, and where it reads the
// screen's pixels: the live desktop a compositor blends the window over, or a picture of
// it. The window covers `desktop`, and every place here is in the window's pixels.
class ScreenSource : public QObject
{
    Q_OBJECT
public:
    // Whether the source shows the screen yet: its picture may still be being taken.
    virtual bool ready() const { return true; }
    // Whether it shows nothing of the screen: its picture could not be taken.
    virtual bool blank() const { return false; }

    // The screen's pixels in `area` as shown, one per device pixel, with the desktop's scale
    // as their ratio; null where the screen cannot be read. They may be the source's own,
    // which change with what shows: a copy is what to keep.
    virtual QImage pixels(const QRect &area) const = 0;

    // Whether the source paints every pixel beneath the marks; else a compositor blends
    // the window over the desktop.
    virtual bool opaque() const = 0;
    // Paints what shows beneath the marks, within the painter's clip.
    virtual void paintBackground(QPainter &painter) const = 0;

    // Whether the ruler shows only in the source's picture, the window hiding its own.
    virtual bool paintsRuler() const { return false; }
    // The ruler changed `area` of itself, in its own pixels.
    virtual void rulerChanged(const QRegion &) {}

    // The part of the window the marks keep clear of while the lens reads `read`, so that
    // the lens does not magnify them: none where they are in no pixels read.
    virtual QRect clearing(const QRect &) const { return {}; }
    // The marks keep clear of `clearing` now.
    virtual void keepClear(const QRect &) {}
    // The marks moved: `reread` runs once the pixels read show them where they are now,
    // where the screen lags behind them; nothing runs where they are in no pixels read.
    virtual void rereadWhenCaughtUp(std::function<void()>) {}
    // Runs `read` while the pixels read show none of the marks: at once where they are in
    // none; else the marks step aside until `read` has run.
    virtual void readWithoutMarks(std::function<void()> read) { read(); }
    // The marks are off the screen while it is read: the window paints none of them.
    virtual bool aside() const { return false; }

    // The window closes: what the source changed elsewhere goes back as it was.
    virtual void closing() {}

signals:
    // The source shows the screen now.
    void becameReady();
    // What shows changed in `area`.
    void changed(const QRegion &area);
};

// The source for a window over `desktop` (global, in Qt's pixels), with the ruler `live`
// beneath it: the live desktop where a compositor lets it show through the window, else a
// still picture of it, which is being taken from now on. Under XWayland the live desktop's
// pixels cannot be read, so the window shows a still picture there too.
std::unique_ptr<ScreenSource> openScreenSource(const QRect &desktop, QWidget *live, bool seeThrough);

// The pixel of `pixels`, read from `area`, that shows the point `at` of the window.
QPoint pixelAt(const QImage &pixels, const QRect &area, QPointF at);
