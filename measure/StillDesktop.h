#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

// The monitors as they were when measure mode opened, for its window where no compositor
// lets the desktop show through: one live window (the ruler, whose readout goes on
// following the pointer) is painted into the picture where it says it changed.
class StillDesktop : public QObject
{
    Q_OBJECT
public:
    // Takes the picture of `desktop` (global, in Qt's pixels) now.
    StillDesktop(const QRect &desktop, QWidget *live);

    // The picture, one pixel per device pixel with the desktop's scale as its ratio, with
    // what the live window changed since painted in.
    const QImage &Picture();

    // The live window changed `area` of itself, in its own pixels.
    void LiveChanged(const QRegion &area);

signals:
    // The live window changed this part of the picture, in Qt's pixels.
    void Changed(const QRegion &area);

private:
    QPoint LiveOffset() const;

    QRect desktop_;
    QImage picture_;
    QPointer<QWidget> live_;
    // Where the live window changed since painted into the picture, in its own pixels.
    QRegion changed_;
};
