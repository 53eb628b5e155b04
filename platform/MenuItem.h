#pragma once

#include <QAction>
#include <QMenu>
#include <QString>

#include <functional>

// Adds an item to a popup menu. Choosing it runs `click` once the menu has closed,
// inside the application's error guard; a checkable item's mark changes only where
// the program sets it, never by being chosen.
QAction *AddMenuItem(QMenu *menu, const QString &caption, bool checkable, std::function<void()> click);
