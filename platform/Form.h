#pragma once

#include <QEventLoop>
#include <QSet>
#include <QWidget>

#include <functional>

enum class TFormStyle { fsNormal, fsStayOnTop };

// The base of the program's windows: bounds in screen pixels, the form style, and the
// creation, show, destroy, key-press and key-release handlers that the application object runs.
class TForm : public QWidget
{
    Q_OBJECT
public:
    explicit TForm(Qt::WindowFlags flags = Qt::Window);

    int Left() const { return geometry().x(); }
    int Top() const { return geometry().y(); }
    int Width() const { return geometry().width(); }
    int Height() const { return geometry().height(); }

    // Moves and sizes the window in one call. The place is kept within what X11 can
    // carry and the size within the desktop, so any value from a settings file is safe.
    void SetBounds(int left, int top, int width, int height);

    TFormStyle FormStyle() const;
    // Changing the style of a shown window rebuilds it, and the show handler runs again.
    void SetFormStyle(TFormStyle style);

    // Shows the window modally above the main form, centred on the screen the first time
    // and where the user left it afterwards, and returns its ModalResult once it is hidden.
    int ShowModal();
    // Closes a modal window with a result.
    void CloseModal(int result);
    int ModalResult = 0;

    std::function<void()> OnCreate;
    std::function<void()> OnShow;
    std::function<void()> OnDestroy;
    // Run with a Qt::Key: for every press, auto-repeated ones included.
    std::function<void(int key, Qt::KeyboardModifiers modifiers)> OnKeyDown;
    // Runs for the release of a key whose press reached this window.
    std::function<void(int key)> OnKeyUp;

signals:
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void KeepAboveMainForm();
    void CentreOnScreen();

    QEventLoop *modalLoop_ = nullptr;
    bool placed_ = false;
    // Keys pressed on this window and not yet released.
    QSet<int> pressedKeys_;
};

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

// The size of the whole desktop, the union of all screens.
QSize DesktopSize();

// A window side may reach this length even beyond a smaller desktop: the ruler's own
// lengths (a stretch reaches 1209 pixels, a millimetre scale labels up to 1600) stay
// drawable on a small screen, and a bitmap of it stays a few megabytes.
constexpr int kSideFloor = 2048;

// A side length kept within 1 and the desktop's side (or kSideFloor, when larger), so
// that no value of a hand-edited settings file makes a window or bitmap of any size.
int BoundedSide(int side, int desktopSide);

// A window coordinate kept within the signed 16 bits that X11 carries, far enough from
// the integer limits that adding any side length cannot overflow.
int BoundedCoordinate(int coordinate);
