#include "dialogs/UAbout.h"

TfrmAbout *frmAbout = nullptr;

TfrmAbout::TfrmAbout() : TForm(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("About"));
    setFixedSize(399, 316);
}
