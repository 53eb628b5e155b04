#include "platform/Form.h"

#include "platform/Application.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

TForm::TForm(Qt::WindowFlags flags) : QWidget(nullptr, flags)
{
}

void TForm::SetBounds(int left, int top, int width, int height)
{
    const QSize desktop = DesktopSize();
    setGeometry(BoundedCoordinate(left), BoundedCoordinate(top), BoundedSide(width, desktop.width()),
                BoundedSide(height, desktop.height()));
}

TFormStyle TForm::FormStyle() const
{
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? TFormStyle::fsStayOnTop : TFormStyle::fsNormal;
}

void TForm::SetFormStyle(TFormStyle style)
{
    if (style == FormStyle())
        return;
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, style == TFormStyle::fsStayOnTop);
    if (wasVisible) {
        show();
        activateWindow();
    }
}

int TForm::ShowModal()
{
    ModalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    // A created window knows its frame where the platform tells it before mapping.
    winId();
    KeepAboveMainForm();
    if (!placed_)
        CentreOnScreen();
    QEventLoop loop;
    modalLoop_ = &loop;
    show();
    activateWindow();
    loop.exec();
    modalLoop_ = nullptr;
    return ModalResult;
}

void TForm::CentreOnScreen()
{
    if (!screen())
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen()->geometry().center());
    move(frame.topLeft());
    placed_ = true;
}

// The window manager keeps a window above the one it is transient for, even a stay-on-top one.
void TForm::KeepAboveMainForm()
{
    TForm *mainForm = Application ? Application->MainForm() : nullptr;
    if (!mainForm || mainForm == this)
        return;
    windowHandle()->setTransientParent(mainForm->windowHandle());
}

void TForm::CloseModal(int result)
{
    ModalResult = result;
    hide();
}

void TForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (modalLoop_ && !event->spontaneous()) {
        // Closed without a result, as through the close box: that is a cancel.
        if (ModalResult == mrNone)
            ModalResult = mrCancel;
        modalLoop_->quit();
    }
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window mapped again by the window manager (after minimising) is not shown anew.
    if (!event->spontaneous())
        CallGuarded(OnShow);
}

void TForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}

void TForm::keyPressEvent(QKeyEvent *event)
{
    pressedKeys_.insert(event->key());
    if (OnKeyDown)
        CallGuarded(OnKeyDown, event->key(), event->modifiers());
    else
        QWidget::keyPressEvent(event);
}

// A release whose press went to a menu or a dialog (Esc closing it, say) is not ours.
void TForm::keyReleaseEvent(QKeyEvent *event)
{
    if (OnKeyUp && !event->isAutoRepeat()) {
        if (pressedKeys_.remove(event->key()))
            CallGuarded(OnKeyUp, event->key());
    } else {
        QWidget::keyReleaseEvent(event);
    }
}

QSize DesktopSize()
{
    QRect desktop;
    for (const QScreen *screen : QGuiApplication::screens())
        desktop |= screen->geometry();
    return desktop.size();
}

int BoundedSide(int side, int desktopSide)
{
    return std::clamp(side, 1, std::max(desktopSide, kSideFloor));
}

int BoundedCoordinate(int coordinate)
{
    constexpr int kCoordinateLimit = 32767;
    return std::clamp(coordinate, -kCoordinateLimit - 1, kCoordinateLimit);
}
