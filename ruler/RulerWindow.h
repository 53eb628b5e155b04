#pragma once

#include "core/KeyCommand.h"
#include "core/RulerModel.h"
#include "ruler/DragGeometry.h"
#include "ruler/Readout.h"
#include "ruler/RulerMenu.h"

#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QPointer>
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

    RulerMenu *menu() const { return menu_; }
    // Reads the pointer for the readout, on motion where the platform reports it.
    PointerTimer *pointerTimer() const { return pointerTimer_; }
    // Moves or stretches the ruler during a drag.
    QTimer *dragTimer() const { return dragTimer_; }
    // Redraws the readout once, soon after a command changed the ruler.
    QTimer *readoutTimer() const { return readoutTimer_; }
    void followPointer();
    void dragToPointer();
    void redrawReadout();

    // Lays the window out from the model, as the start does.
    void applyModel();
    // The model's colours changed: the face is drawn again from them.
    void redrawFace();
    // Shows the model's live opacity; without a compositor the window stays opaque.
    void showOpacity();
    // The logos' background, which takes a new colour only at a showing and at OK.
    void setLogoBackground(QColor colour);

    // The menu's commands that change the ruler. `moved`: the item did not carry the mark before.
    void turnTo(Orientation orientation, bool moved);
    void chooseUnit(Unit unit, bool moved);
    void setAlwaysOnTop(bool onTop);
    // While measure mode shows a still picture over the ruler, what changes on the ruler,
    // in its own pixels, is painted there; an empty function gives it back to the window.
    void repaintInto(std::function<void(const QRegion &)> repaint);
    // While measure mode is open, the keys the ruler still gets go to its window: they
    // were typed before that window took the keyboard, or while its picture was taken.
    void sendKeysTo(QWidget *measureMode) { keysTo_ = measureMode; }
    // Measure mode closed: the ruler is repainted, focused again, with the cursor for where
    // the pointer is.
    void measureModeClosed();

    // Pulls the window back so that part of it stays on the screen.
    void clampToScreen();

    // What the tests read.
    const std::optional<Readout> &shownReadout() const { return readout_; }
    QLabel *horizontalLogo() const { return horizontalLogo_; }
    QLabel *verticalLogo() const { return verticalLogo_; }
    DragMode currentDragMode() const { return dragMode_; }
    // The line cursor of the ruler's orientation: the arrow until one is loaded.
    const QCursor &lineCursor() const { return lineCursor_; }

signals:
    void closed();
    // M, or the menu's Measure: measure mode is to open, or to close when open.
    void measureModeAsked();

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
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void buildLogos();
    void showOrientationLogoAndCursor(bool horizontal);
    // Loads one of the program's line cursors; shown at once in place of the one it replaces.
    void loadLineCursor(const char *resourceName);
    void setBounds(int left, int top, int width, int height);
    // Sets the geometry and holds the window to its size, so that tiling managers float it.
    void setFixedGeometry(const QRect &bounds);
    // The window's top-left corner as Qt has it: the ruler's own, not a frame's.
    QPoint place() const { return geometry().topLeft(); }
    // A move the window manager refused, or made elsewhere, without saying so: the place
    // the window system has now becomes the readout's start edge and, when it was the
    // saved place, the saved one.
    void checkPlace();
    // The readout repaints at most once a frame of the screen the window is on.
    void keepToScreenFrames();
    // A window manager that mapped the window elsewhere than it was last put is asked
    // once more for that place; true when it was.
    bool askAgainAfterMap(QPoint at);

    // Drawing.
    const QImage &face();
    void updateReadout();
    // The pointer's distance from the start edge, in device pixels, as last read.
    std::optional<int> pointerDistance() const;
    void hideReadout();
    // Where the pointer marker at this place repaints: nowhere when there is none.
    QRegion markerRegion(std::optional<int> at) const;
    // Repaints where the readout changed, in the window or in measure mode's still picture.
    void repaintReadout(const QRegion &changed);
    // Has the readout clock redraw the readout soon, unless it is about to already.
    void scheduleReadout();
    QList<QRect> visibleLogos() const;

    // The mouse.
    void beginDrag(QPoint at);
    void endDrag(Qt::MouseButton button);
    void stretch(QPoint cursor);
    void showCursorAt(QPoint at);
    void showCursorOver(QPoint pointer);
    void hearMotionOverLogos(bool overLogo);
    void showCursorAtPointer();

    void followMenu();

    // The keyboard.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    // The keys that stand for menu items: once a press, and not while a drag is running.
    void menuKeyDown(int key, KeyCommand::Kind kind);
    void openMenuByKey(int key);
    // Opens the popup menu with its top-left corner here.
    void popUpMenu(QPoint at);
    void settlePlace();
    void keyUp(int key);
    void stretchByKey(int change);
    void copyReading();
    void goHome();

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
    QPointer<QWidget> keysTo_;
    QCursor lineCursor_;
    // Whether the native window `motionWindow_` hears the pointer's motion; none yet.
    bool motionHeard_ = true;
    WId motionWindow_ = 0;

    // The face as last drawn; null when something it shows has changed.
    QImage face_;
    // The readout on show: none until the pointer first moves or a command changes the
    // ruler, and none while a drag stretches it, until the release.
    std::optional<Readout> readout_;
    // The pointer marker on show, in device pixels from the start edge: only with the
    // readout, while Marker is on and the pointer is along the ruler.
    std::optional<int> marker_;
    // Where the window is, as the window system last told: Qt takes a move as done when
    // it asks for it.
    QPoint shownAt_;
    // From a showing until the window manager has had time to map the window.
    bool mapping_ = false;
    // The pointer in device pixels.
    // None while the pointer is where the display cannot follow it.
    std::optional<QPoint> cursorPos_ = QPoint();
    std::optional<QPoint> lastCursorPos_ = QPoint();

    DragMode dragMode_ = DragMode::Move;
    QPoint dragOffset_;
    // Keys pressed on this window and not yet released.
    QSet<int> pressedKeys_;
};
