#pragma once

#include <QFont>
#include <QLabel>
#include <QString>

// A dialog's window: a title bar whose only button is the close box.
constexpr Qt::WindowFlags kDialogWindow =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The dialogs' own font: "MS Sans Serif" at 8 points of the 96-dpi layout, or the face
// fontconfig offers in its place.
QFont DialogFont();

// A label at a place of the layout, sized to its text.
QLabel *MakeLabel(QWidget *parent, const QString &text, int left, int top);
