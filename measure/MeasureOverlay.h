#pragma once

#include "core/RulerModel.h"
#include "measure/Magnifier.h"
#include "measure/Marks.h"
#include "measure/MeasureTool.h"
#include "measure/ScreenSource.h"
#include "measure/ToolSet.h"

#include <QImage>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <memory>

// Measure mode: a borderless window over every monitor, above all others. A crosshair in
// the ruler's line colour runs through the pointer, and the tools measure what the
// presses point at: a click sets point A, a second fixes B, a third starts again, and a
// line from A with a label beside its end tells Δx, Δy and the distance; a double click
// measures the span of uniform colour around the pointer, across and down. A lens beside
// the pointer magnifies the pixels around it (Z turns it on and off). Arrows move the
// pointer by a device pixel (Shift: ten), Ctrl+C copies the measurement, and Esc, a right
// click or M close the window, which then deletes itself.
class MeasureOverlay : public QWidget, private ToolSurface
{
    Q_OBJECT
public:
    // Covers the union of the monitors. `seeThrough`: a compositor blends the window over
    // the desktop. Otherwise, and under XWayland, it shows a still picture of the monitors
    // taken now, in which `live` (the ruler, whose readout goes on following the pointer)
    // is painted as it changes.
    MeasureOverlay(QWidget *live, const RulerColours &colours, Unit unit, bool seeThrough);

    // Shows the window, with the keyboard's focus and the cross cursor, once its source
    // shows the screen. Keys sent to it before then count as they would after.
    void open();
    // A compositor came or went: the window shows the live desktop where it can, else a
    // still picture, keeping what the tools measured.
    void followCompositor(bool runs);
    // Shows the lens, or hides it.
    void showMagnifier(bool on);

    // Where the ruler shows only in the still picture, what changes on it, `area` in its
    // own pixels, is painted there.
    bool showsStillPicture() const { return source_->paintsRuler(); }
    void rulerChanged(const QRegion &area) { source_->rulerChanged(area); }

    // What the tests read: where the lens stands in the window's pixels, empty while it is
    // off, and its caption.
    QRect lensArea() const;
    QString lensText() const { return lensCaption(lensPixels_); }

    // The pointer in the window's pixels, at a device pixel.
    QPointF Pointer() const override { return pointer_; }
    // What the tools show: their lines and labels.
    ToolMarks marks() const { return tools_.marks(); }

signals:
    void closed();
    // It shows another source: the live desktop or a still picture.
    void sourceChanged();
    // Z turned the lens on or off.
    void magnifierToggled(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showOverScreen();
    void showSource(std::unique_ptr<ScreenSource> source);
    // The timer that, once the desktop beneath has repainted, shows a still picture of it.
    void prepareStillPicture();
    QSize room() const override { return size(); }
    QPoint devicePixel(QPointF at) const override;
    QRect monitorAt(QPoint at) const override;
    void readScreen(const QRect &area, std::function<void(const QImage &)> read) override;

    // Where the pointer is in the window's pixels, for a mouse event at `at`: Qt rounds a
    // pointer that stands between two of its pixels on a scaled desktop.
    QPointF pointerAt(QPointF at) const;
    void pointAt(QPointF at);
    // A left press, the `clicks`th of a quick run, goes to the tools.
    void press(QMouseEvent *event, int clicks);
    // The pointer stands at `at` now: the lens reads the pixels around it.
    void movePointerTo(QPointF at);
    // Moves the pointer by `step` device pixels, however the desktop is scaled.
    void movePointer(QPoint step);
    void copyMeasurement() const;

    void toggleMagnifier();
    // Reads the pixels around the pointer into the lens.
    void readLens();
    // The screen's pixels around the pointer as shown; null where they cannot be read.
    QImage lensPixels() const;
    // What the marks keep clear of while the lens reads the screen beneath them.
    QRect clearing() const;

    // The crosshair's two lines through `at`.
    QRegion crosshair(QPointF at) const;
    // Where the marks stood before a change.
    struct Marked {
        QPointF pointer;
        // The lens and its clearing.
        QRegion lens;
        // The tools' marks.
        QRegion measured;
    };
    Marked markedNow() const;
    // Repaints where the marks were and are: a line of the crosshair that stayed keeps its
    // pixels, and the tools' marks are repainted only when they moved. A pointer move
    // repaints at most two lines of pixels and two lenses, not the screen.
    void repaintMarks(const Marked &before);

    void paintMarks(QPainter &painter, const QRect &area, const ToolMarks &marks) const;
    void paintLabels(QPainter &painter, const QRect &area, const ToolMarks &marks) const;

    RulerColours colours_;
    std::unique_ptr<ScreenSource> source_;
    // Whether a compositor blends the window over the desktop, or is about to: the window
    // shows the screen as openScreenSource() gives it for a see-through window.
    bool seeThrough_;
    // Runs out when the desktop beneath has repainted, for a still picture of it.
    QTimer stillPictureTimer_;
    // In the window's pixels, at a device pixel: on a scaled desktop it may stand between
    // two of Qt's pixels.
    QPointF pointer_;
    ToolSet tools_;
    bool magnifier_ = false;
    // The pixels the lens shows, read as the pointer last moved.
    QImage lensPixels_;
    // The lens as it shows those pixels.
    QImage lensPicture_;
};
