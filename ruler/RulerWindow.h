#pragma once

#include "core/RulerModel.h"
#include "ruler/DragGeometry.h"
#include "ruler/Readout.h"
#include "ruler/RulerMenu.h"

#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QRegion>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class PointerTimer;

// The ruler window: a borderless strip showing the scale and the live readout. It draws
// from the model and changes it as the user moves, stretches, turns and re-units it.
class RulerWindow : public QWidget
{
    Q_OBJECT
public:
    explicit RulerWindow(RulerModel &model);

    RulerMenu *Menu() const { return menu_; }
    // Reads the pointer for the readout, on motion where the platform reports it.
    PointerTimer *PointerClock() const { return pointerTimer_; }
    // Moves or stretches the ruler during a drag.
    QTimer *DragClock() const { return dragTimer_; }
    // Redraws the readout once, soon after a command changed the ruler.
    QTimer *ReadoutClock() const { return readoutTimer_; }
    void FollowPointer();
    void DragToPointer();
    void RedrawReadout();

    // Lays the window out from the model, as the start does.
    void ApplyModel();
    // The model's colours changed: the face is drawn again from them.
    void RedrawFace();
    // Shows the model's live opacity; without a compositor the window stays opaque.
    void ShowOpacity();
    // The logos' background, which takes a new colour only at a showing and at OK.
    void SetLogoBackground(QColor colour);

    // The menu's commands that change the ruler. `moved`: the item did not carry the mark before.
    void TurnTo(Orientation orientation, bool moved);
    void ChooseUnit(Unit unit, bool moved);
    void SetAlwaysOnTop(bool onTop);
    // While measure mode shows a still picture over the ruler, what changes on the ruler,
    // in its own pixels, is painted there; an empty function gives it back to the window.
    void RepaintInto(std::function<void(const QRegion &)> repaint) { repaintElsewhere_ = std::move(repaint); }
    // Measure mode closed: the ruler is repainted, focused again, with the cursor for where
    // the pointer is.
    void MeasureModeClosed();

    // Pulls the window back so that part of it stays on the screen.
    void ClampToScreen();

    // What the tests read.
    const std::optional<Readout> &ShownReadout() const { return readout_; }
    QLabel *HorizontalLogo() const { return horizontalLogo_; }
    QLabel *VerticalLogo() const { return verticalLogo_; }
    DragMode CurrentDragMode() const { return dragMode_; }
    // The line cursor of the ruler's orientation: the arrow until one is loaded.
    const QCursor &LineCursor() const { return lineCursor_; }

signals:
    void Closed();
    // M, or the menu's Measure: measure mode is to open, or to close when open.
    void MeasureModeAsked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void BuildLogos();
    void ShowOrientationLogoAndCursor(bool horizontal);
    // Loads one of the program's line cursors; shown at once in place of the one it replaces.
    void LoadLineCursor(const char *resourceName);
    void SetBounds(int left, int top, int width, int height);
    // The window's top-left corner as Qt has it: the ruler's own, not a frame's.
    QPoint Place() const { return geometry().topLeft(); }
    // A move the window manager refused, or made elsewhere, without saying so: the place
    // the window system has now becomes the readout's start edge and, when it was the
    // saved place, the saved one.
    void CheckPlace();

    // Drawing.
    const QImage &Face();
    void UpdateReadout();
    // The pointer's distance from the start edge, in device pixels, as last read.
    std::optional<int> PointerDistance() const;
    void HideReadout();
    // Repaints where the readout changed, in the window or in measure mode's still picture.
    void RepaintReadout(const QRegion &changed);
    // Has the readout clock redraw the readout soon, unless it is about to already.
    void ScheduleReadout();
    QList<QRect> VisibleLogos() const;

    // The mouse.
    void BeginDrag(QPoint at);
    void EndDrag(Qt::MouseButton button);
    void Stretch(QPoint cursor);
    void ShowCursorAt(QPoint at);
    void ShowCursorAtPointer();

    // The keyboard.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void KeyUp(int key);
    void StretchByKey(int change);
    void CopyReading();
    void GoHome();

    RulerModel &model_;
    RulerMenu *menu_;
    PointerTimer *pointerTimer_;
    QTimer *dragTimer_;
    QTimer *readoutTimer_;
    // Asks the window system where the window is, a while after the last move request.
    QTimer *placeCheck_;
    QLabel *horizontalLogo_;
    QLabel *verticalLogo_;
    // Where the ruler's changes are painted while it lies beneath a still picture.
    std::function<void(const QRegion &)> repaintElsewhere_;
    QCursor lineCursor_;

    // The face as last drawn; null when something it shows has changed.
    QImage face_;
    // The readout on show: none until the pointer first moves or a command changes the
    // ruler, and none while a drag stretches it, until the release.
    std::optional<Readout> readout_;
    // Where the window is, as the window system last told: Qt takes a move as done when
    // it asks for it.
    QPoint shownAt_;
    // The pointer in device pixels.
    // None while the pointer is where the display cannot follow it.
    std::optional<QPoint> cursorPos_ = QPoint();
    std::optional<QPoint> lastCursorPos_ = QPoint();

    DragMode dragMode_ = DragMode::Move;
    QPoint dragOffset_;
    // Keys pressed on this window and not yet released.
    QSet<int> pressedKeys_;
};
