#include "dialogs/OptionsDialog.h"

#include "dialogs/DialogParts.h"

#include <QSignalBlocker>
#include <QStyle>

namespace {

// The arrows step the opacity by this much; any whole percent can be typed.
constexpr int kOpacityStep = 5;

// Enter presses a button when it has the focus, as in any dialog.
QPushButton *MakeButton(QWidget *parent, const char *caption, int left)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setGeometry(left, 199, 75, 25);
    button->setAutoDefault(true);
    return button;
}

} // namespace

OptionsDialog::OptionsDialog(const QWidget *ruler) : QDialog(nullptr, kDialogWindow), ruler_(ruler)
{
    setWindowTitle(QStringLiteral("Options..."));
    setFixedSize(287, 236);
    setFont(DialogFont());
    lineSwatch_ = AddSwatch(19, &TRulerColours::LineColor);
    backgroundSwatch_ = AddSwatch(58, &TRulerColours::BackgroundColor);
    fontSwatch_ = AddSwatch(96, &TRulerColours::FontColor);
    okButton_ = MakeButton(this, "OK", 64);
    okButton_->setDefault(true);
    cancelButton_ = MakeButton(this, "Cancel", 168);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

ColourSwatch *OptionsDialog::AddSwatch(int top, TColor TRulerColours::*colour)
{
    auto *swatch = new ColourSwatch(this);
    swatch->setGeometry(152, top, 49, 25);
    connect(swatch, &ColourSwatch::Released, this, [this, swatch, colour] { ChooseColour(swatch, colour); });
    return swatch;
}

bool OptionsDialog::Edit(const TRulerColours &live)
{
    if (!opacityBox_)
        BuildTextsAndIcons();
    colours_ = live;
    lineSwatch_->SetColour(live.LineColor);
    backgroundSwatch_->SetColour(live.BackgroundColor);
    fontSwatch_->SetColour(live.FontColor);
    {
        // The opacity on show already: nothing goes live.
        const QSignalBlocker quiet(opacityBox_);
        opacityBox_->setValue(live.Opacity);
    }
    PrepareOpening(this, ruler_, placed_);
    okButton_->setFocus();
    return exec() == QDialog::Accepted;
}

// Any release clears semi-transparency, also when the chooser is cancelled.
void OptionsDialog::ChooseColour(ColourSwatch *swatch, TColor TRulerColours::*colour)
{
    if (chooser_.Execute(this)) {
        colours_.*colour = chooser_.Color();
        swatch->SetColour(chooser_.Color());
        swatch->repaint();
    }
    colours_.Transparent = false;
    emit ColoursChosen(colours_);
}

void OptionsDialog::SetOpacity(int percent)
{
    colours_.Opacity = percent;
    emit ColoursChosen(colours_);
}

// Texts, the opacity box's too, need fonts and icons the icon theme: both wait for the
// first opening, so that the ruler comes up without them.
void OptionsDialog::BuildTextsAndIcons()
{
    MakeLabel(this, QStringLiteral("Line Colour :"), 40, 24);
    MakeLabel(this, QStringLiteral("Background Colour :"), 40, 64);
    MakeLabel(this, QStringLiteral("Font Colour :"), 40, 104);
    MakeLabel(this, QStringLiteral("Opacity :"), 40, 142);
    AddOpacityBox(135);
    okButton_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cancelButton_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
}

// Last in the layout, so Tab reaches it after the buttons.
void OptionsDialog::AddOpacityBox(int top)
{
    opacityBox_ = new QSpinBox(this);
    opacityBox_->setGeometry(152, top, 64, 25);
    opacityBox_->setRange(kLeastOpacity, kFullOpacity);
    opacityBox_->setSingleStep(kOpacityStep);
    opacityBox_->setSuffix(QStringLiteral(" %"));
    connect(opacityBox_, &QSpinBox::valueChanged, this, &OptionsDialog::SetOpacity);
}
