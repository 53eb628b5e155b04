#pragma once

#include <QEventLoop>
#include <QWidget>

#include <functional>

enum class TFormStyle { fsNormal, fsStayOnTop };

// The base of the program's windows: bounds in screen pixels, the form style, and the
// creation, show, destroy and key-release handlers that the application object runs.
class TForm : public QWidget
{
    Q_OBJECT
public:
    explicit TForm(Qt::WindowFlags flags = Qt::Window);

    int Left() const { return geometry().x(); }
    int Top() const { return geometry().y(); }
    int Width() const { return geometry().width(); }
    int Height() const { return geometry().height(); }

    // Moves and sizes the window in one call; sizes are kept within what a window can be.
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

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
    std::function<void(int key)> OnKeyUp;

signals:
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void KeepAboveMainForm();
    void CentreOnScreen();

    QEventLoop *modalLoop_ = nullptr;
    bool placed_ = false;
};

// A dialog's window: a title bar whose only button is the close box.
constexpr Qt::WindowFlags kDialogWindow =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

// The largest width or height a window and its bitmap take, whatever a hand-edited
// settings file asks for: enough for any screen, small enough to allocate.
constexpr int kMaxWindowSide = 8192;

// A side length kept within 1 .. kMaxWindowSide.
int BoundedSide(int side);

// The virtual-key code of a Qt key, as the key handlers expect it (Esc 27, Home 36).
int VirtualKeyCode(int qtKey);
