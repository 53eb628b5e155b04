#include "dialogs/UOptions.h"

TfrmOptions *frmOptions = nullptr;

namespace {

QLabel *MakeLabel(QWidget *parent, const char *caption, int left, int top)
{
    auto *label = new QLabel(QString::fromLatin1(caption), parent);
    label->move(left, top);
    return label;
}

TShape *MakeSwatch(QWidget *parent, int top, TColor colour)
{
    auto *swatch = new TShape(parent);
    swatch->setGeometry(152, top, 49, 25);
    swatch->SetBrushColor(colour);
    return swatch;
}

} // namespace

TfrmOptions::TfrmOptions() : TForm(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Options..."));
    setFixedSize(287, 197);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);

    Label1 = MakeLabel(this, "Line Colour :", 40, 24);
    Shape1 = MakeSwatch(this, 19, 0x00404000);
    CheckBox1 = new QCheckBox(QStringLiteral("Semi Transparent "), this);
    CheckBox1->setGeometry(40, 136, 121, 17);
    CheckBox1->setVisible(false);
    Label2 = MakeLabel(this, "Background Colour :", 40, 64);
    Shape2 = MakeSwatch(this, 58, 0x00808040);
    Label3 = MakeLabel(this, "Font Colour :", 40, 104);
    Shape3 = MakeSwatch(this, 96, 0x00C0C0C0);
}
