#pragma once

#include <QList>
#include <QWidget>

// Pixel sizes of the dialogs' font to lay them out at: their own, and two that a desktop
// with large text may give.
QList<int> dialogFontSizes();

// Gives a dialog not yet shown its font at this pixel size, in its own face.
void setDialogFontSize(QWidget *dialog, int pixelSize);

// Every text of a shown dialog, as its label draws it, stands clear of every other
// control and of the dialog's edge; no control overlaps another, leaves the dialog or is
// squeezed below the size its contents ask for.
void expectTextsAndControlsStandClear(const QWidget *dialog);
