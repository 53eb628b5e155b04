#pragma once

#include <QFont>

// The text of the menu and the dialogs: the desktop's sans serif at 8 points of the
// 96-dpi layout, in pixels so that a desktop's own dpi setting leaves the layout alone.
QFont interfaceFont();
