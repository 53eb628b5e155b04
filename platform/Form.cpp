#include "platform/Form.h"

#include <QCloseEvent>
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
    setGeometry(left, top, BoundedSide(width), BoundedSide(height));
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
    if (!placed_ && screen()) {
        QRect frame = geometry();
        frame.moveCenter(screen()->geometry().center());
        move(frame.topLeft());
        placed_ = true;
    }
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    show();
    activateWindow();
    loop.exec();
    modalLoop_ = nullptr;
    return ModalResult == mrNone ? mrCancel : ModalResult;
}

void TForm::CloseModal(int result)
{
    ModalResult = result;
    hide();
}

void TForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (modalLoop_ && !event->spontaneous())
        modalLoop_->quit();
}

void TForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window mapped again by the window manager (after minimising) is not shown anew.
    if (!event->spontaneous() && OnShow)
        OnShow();
}

void TForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit Closed();
}

void TForm::keyReleaseEvent(QKeyEvent *event)
{
    if (OnKeyUp && !event->isAutoRepeat())
        OnKeyUp(VirtualKeyCode(event->key()));
    else
        QWidget::keyReleaseEvent(event);
}

int BoundedSide(int side)
{
    return std::clamp(side, 1, kMaxWindowSide);
}

int VirtualKeyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Home:
        return 36;
    case Qt::Key_Shift:
        return 16;
    case Qt::Key_Control:
        return 17;
    default:
        // Letters and digits share their codes; other keys need only differ from Esc and Home.
        return (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_Z) ? qtKey : 0xFF;
    }
}
