#include "platform/MenuItem.h"

#include "platform/Application.h"

QAction *AddMenuItem(QMenu *menu, const QString &caption, bool checkable, std::function<void()> click)
{
    QAction *item = menu->addAction(caption);
    item->setCheckable(checkable);
    // Qt inverts a checkable item's mark before any slot runs; the commands decide by
    // the mark and set it themselves, so the inversion is undone first.
    QObject::connect(item, &QAction::triggered, item, [item](bool checked) {
        if (item->isCheckable())
            item->setChecked(!checked);
    });
    QObject::connect(
        item, &QAction::triggered, menu, [click = std::move(click)] { Application->Guard(click); },
        Qt::QueuedConnection);
    return item;
}
