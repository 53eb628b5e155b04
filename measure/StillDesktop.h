#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QWidget>

// The monitors as they were when measure mode opened, for its window where no compositor
// lets the desktop show through: one live window (the ruler, whose readout goes on
// following the pointer) is kept in the picture as it repaints itself.
class StillDesktop : public QObject
{
    Q_OBJECT
public:
    // Takes the picture of `desktop` (global, in Qt's pixels) now.
    StillDesktop(const QRect &desktop, QWidget *live);

    // The picture, one pixel per device pixel with the desktop's scale as its ratio, with
    // what the live window repainted since taken in.
    const QImage &Picture();

signals:
    // The live window repainted this part of the picture, in Qt's pixels.
    void Changed(const QRegion &area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint LiveOffset() const;

    QRect desktop_;
    QImage picture_;
    QPointer<QWidget> live_;
    // Where the live window repainted itself since the picture took it in.
    QRegion changed_;
    // Set while the live window paints into the picture, which is no change of its own.
    bool takingIn_ = false;
};
