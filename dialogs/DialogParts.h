#pragma once

#include <QFont>
#include <QSize>
#include <QWidget>

// A dialog's window: a title bar whose only button is the close box.
constexpr Qt::WindowFlags kDialogWindow =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// Readies a dialog of its own window for an opening over the ruler: the window manager
// keeps it above the ruler, even a ruler kept on top, and it is centred on its screen at
// its first opening; later openings find it where the user left it.
void prepareOpening(QWidget *dialog, const QWidget *ruler, bool &placed);

// Fixes a dialog's size to what its layout asks for at its font, but no smaller than
// `leastSize`, its size at the dialogs' own font; the spare room falls to the layout's
// stretches.
void fixSizeToLayout(QWidget *dialog, QSize leastSize);
