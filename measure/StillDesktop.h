#pragma once

#include "measure/DesktopPicture.h"
#include "measure/ScreenSource.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <memory>

// The monitors as they were when measure mode opened, for its window where no compositor
// lets the desktop show through: one live window (the ruler, whose readout goes on
// following the pointer) is painted into the picture where it says it changed.
class StillDesktop : public ScreenSource
{
    Q_OBJECT
public:
    // Starts taking the picture of `desktop` (global, in Qt's pixels); the source is ready
    // once it is taken.
    StillDesktop(const QRect &desktop, QWidget *live);

    bool ready() const override { return taken_; }
    bool blank() const override { return taken_ && picture_.isNull(); }
    QImage pixels(const QRect &area) const override;
    // The picture covers every pixel.
    bool opaque() const override { return true; }
    void paintBackground(QPainter &painter) const override;

    bool paintsRuler() const override { return true; }
    void rulerChanged(const QRegion &area) override;
    // The picture goes at once: Qt may delete the closed window only at the next event.
    void closing() override;

private:
    // The picture, one pixel per device pixel with the desktop's scale as its ratio, with
    // what the live window changed since painted in.
    const QImage &stillPicture() const;
    QPoint liveOffset() const;

    QRect desktop_;
    std::unique_ptr<DesktopPicture> taking_;
    bool taken_ = false;
    // Null where the screen could not be read. Painted into as the live window changes, at the first use
    // after.
    mutable QImage picture_;
    QPointer<QWidget> live_;
    // Where the live window changed since painted into the picture, in its own pixels.
    mutable QRegion changed_;
};
