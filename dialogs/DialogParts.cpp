#include "dialogs/DialogParts.h"

#include <QScreen>
#include <QWindow>

void fixSizeToLayout(QWidget *dialog, QSize leastSize)
{
    dialog->setFixedSize(dialog->sizeHint().expandedTo(leastSize));
}

void prepareOpening(QWidget *dialog, const QWidget *ruler, bool &placed)
{
    // A created window knows its frame where the platform tells it before mapping.
    dialog->winId();
    if (ruler->windowHandle())
        dialog->windowHandle()->setTransientParent(ruler->windowHandle());
    if (placed || !dialog->screen())
        return;
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(dialog->screen()->geometry().center());
    dialog->move(frame.topLeft());
    placed = true;
}
