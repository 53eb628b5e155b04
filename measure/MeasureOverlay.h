#pragma once

#include "ruler/RulerText.h"
#include "settings/RulerSettings.h"

#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <optional>

// Measure mode: a borderless window over every monitor, above all others. A crosshair in
// the ruler's line colour runs through the pointer; a click sets point A, a second fixes
// B, a third starts again, and a line from A with a label beside its end tells Δx, Δy and
// the distance. Arrows move the pointer by a pixel (Shift: ten), Ctrl+C copies the
// measurement, and Esc, a right click or M close the window, which then deletes itself.
class MeasureOverlay : public QWidget
{
    Q_OBJECT
public:
    // Covers the union of the monitors. `seeThrough`: a compositor blends the window over
    // the desktop. Otherwise it shows a still picture of the monitors taken now, in which
    // `live` (the ruler, whose readout goes on following the pointer) is kept current.
    MeasureOverlay(QWidget *live, const TRulerColours &colours, TMeasureUnit unit, bool seeThrough);

    // Shows the window, with the keyboard's focus and the cross cursor.
    void Open();

    // What the tests read: the pointer in the window's pixels, and the label; none before A.
    QPoint Pointer() const { return pointer_; }
    std::optional<PlacedText> Label() const;

signals:
    void Closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void PointAt(QPoint at);
    void SetPoint(QPoint at);
    void MovePointer(QPoint step);
    void CopyMeasurement() const;
    QString MeasuredText() const;
    // The line measured ends at B once it is fixed, at the pointer until then.
    QPoint End() const { return b_.value_or(pointer_); }

    // Where the crosshair stands, and where the line and its label do.
    QRegion Crosshair() const;
    QRegion Measured() const;
    // Repaints where the crosshair was and is, and where the line and its label were and
    // are when they moved: a pointer move repaints two lines of pixels, not the screen.
    void Repaint(const QRegion &crosshairBefore, const QRegion &measuredBefore);

    QPoint LiveOffset() const;
    void PaintLive(QPainter &painter, const QRegion &region);

    QPointer<QWidget> live_;
    TRulerColours colours_;
    TMeasureUnit unit_;
    // The monitors as they were at the start; null when the window is see-through.
    QPixmap still_;
    // Points in the window's pixels.
    QPoint pointer_;
    std::optional<QPoint> a_;
    std::optional<QPoint> b_;
    // Set while the live window paints into this one, which is no change of its own.
    bool paintingLive_ = false;
};
