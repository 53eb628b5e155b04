#pragma once

#include "measure/ScreenSource.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

// The monitors as they were when measure mode opened, for its window where no compositor
// lets the desktop show through: one live window (the ruler, whose readout goes on
// following the pointer) is painted into the picture where it says it changed.
class StillDesktop : public ScreenSource
{
    Q_OBJECT
public:
    // Takes the picture of `desktop` (global, in Qt's pixels) now.
    StillDesktop(const QRect &desktop, QWidget *live);

    QImage pixels(const QRect &area) const override;
    // The picture covers every pixel.
    bool opaque() const override { return true; }
    void paintBackground(QPainter &painter) const override;

    bool paintsRuler() const override { return true; }
    void rulerChanged(const QRegion &area) override;

private:
    // The picture, one pixel per device pixel with the desktop's scale as its ratio, with
    // what the live window changed since painted in.
    const QImage &stillPicture() const;
    QPoint liveOffset() const;

    QRect desktop_;
    // Painted into as the live window changes, at the first use after.
    mutable QImage picture_;
    QPointer<QWidget> live_;
    // Where the live window changed since painted into the picture, in its own pixels.
    mutable QRegion changed_;
};
