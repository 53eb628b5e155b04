#include "dialogs/UOptions.h"

#include "dialogs/DialogParts.h"
#include "platform/Application.h"

#include "ruler/URule.h"
#include "settings/RulerSettings.h"

#include <QHideEvent>
#include <QScopeGuard>
#include <QStyle>

TfrmOptions *frmOptions = nullptr;

namespace {

TShape *MakeSwatch(QWidget *parent, int top, TColor colour)
{
    auto *swatch = new TShape(parent);
    swatch->setGeometry(152, top, 49, 25);
    swatch->SetBrushColor(colour);
    return swatch;
}

// Enter presses a button when it has the focus, as in any dialog.
QPushButton *MakeButton(QWidget *parent, const char *caption, int left)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setGeometry(left, 160, 75, 25);
    button->setAutoDefault(true);
    return button;
}

} // namespace

TfrmOptions::TfrmOptions() : TForm(kDialogWindow)
{
    setWindowTitle(QStringLiteral("Options..."));
    setFixedSize(287, 197);
    setFont(DialogFont());

    Shape1 = MakeSwatch(this, 19, 0x00404000);
    CheckBox1 = new QCheckBox(QStringLiteral("Semi Transparent "), this);
    CheckBox1->setGeometry(40, 136, 121, 17);
    CheckBox1->setVisible(false);
    Shape2 = MakeSwatch(this, 58, 0x00808040);
    BitBtn1 = MakeButton(this, "OK", 64);
    BitBtn1->setDefault(true);
    Shape3 = MakeSwatch(this, 96, 0x00C0C0C0);
    BitBtn2 = MakeButton(this, "Cancel", 168);
    BitBtn2->setShortcut(Qt::Key_Escape);
    setTabOrder(CheckBox1, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
    colours_ = std::make_unique<TColourStore>(Shape1, Shape2, Shape3, CheckBox1);
    ConnectHandlers();
}

void TfrmOptions::ConnectHandlers()
{
    Shape1->OnMouseUp = [this](Qt::MouseButton, int, int) { Shape1MouseUp(); };
    Shape2->OnMouseUp = [this](Qt::MouseButton, int, int) { Shape2MouseUp(); };
    Shape3->OnMouseUp = [this](Qt::MouseButton, int, int) { Shape3MouseUp(); };
    // The button's result is set before its handler runs, so a failed save still closes.
    connect(BitBtn1, &QPushButton::clicked, this, Guarded([this] {
                const auto closeWithOk = qScopeGuard([this] { CloseModal(mrOk); });
                BitBtn1Click();
            }));
    connect(BitBtn2, &QPushButton::clicked, this, Guarded([this] { BitBtn2Click(); }));
}

void TfrmOptions::ChooseColour(TShape *swatch)
{
    if (ColorDialog1.Execute(this)) {
        swatch->SetBrushColor(ColorDialog1.Color());
        swatch->repaint();
    }
    colours_->SetSemiTransparent(false);
}

void TfrmOptions::BitBtn1Click()
{
    TIniFile ini(SettingsFilePath());
    SaveColours(ini,
                {colours_->Line(), colours_->Background(), colours_->Font(), colours_->SemiTransparent()});
    colours_->MarkColorsApplied();
    ApplyToRuler();
    frmRuler->Panel1->SetColor(colours_->Background());
    frmRuler->Panel3->SetColor(colours_->Background());
    frmRuler->tmrPos->SetEnabled(true);
}

// The ruler keeps the saved colours, so a vertical ruler's ticks and a re-shown ruler
// use them too.
void TfrmOptions::ApplyToRuler()
{
    frmRuler->LineColor = colours_->Line();
    frmRuler->BackgroundColor = colours_->Background();
    frmRuler->FontColor = colours_->Font();
    frmRuler->Transparent = colours_->SemiTransparent();
}

void TfrmOptions::BitBtn2Click()
{
    frmRuler->tmrPos->SetEnabled(true);
    CloseModal(mrCancel);
}

void TfrmOptions::setVisible(bool visible)
{
    if (visible && !Label1)
        BuildTextsAndIcons();
    TForm::setVisible(visible);
}

// Texts need fonts and icons the icon theme: both wait for the first show, so that the
// ruler comes up without them.
void TfrmOptions::BuildTextsAndIcons()
{
    Label1 = MakeLabel(this, QStringLiteral("Line Colour :"), 40, 24);
    Label2 = MakeLabel(this, QStringLiteral("Background Colour :"), 40, 64);
    Label3 = MakeLabel(this, QStringLiteral("Font Colour :"), 40, 104);
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
}

// However the dialog closes, the ruler's readout follows the pointer again.
void TfrmOptions::hideEvent(QHideEvent *event)
{
    TForm::hideEvent(event);
    if (frmRuler)
        frmRuler->tmrPos->SetEnabled(true);
}
