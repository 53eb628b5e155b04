#include "dialogs/OptionsDialog.h"

#include "core/Fonts.h"
#include "dialogs/DialogParts.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>

namespace {

// The arrows step the opacity by this much; any whole percent can be typed.
constexpr int kOpacityStep = 5;

// The rows, top to bottom: a caption beside each swatch, then beside the opacity box.
enum Row { LineRow, BackgroundRow, FontRow, OpacityRow };

// Sizes and air of the dialog drawn at its own font; a larger font widens what it must.
constexpr QSize kLeastSize(287, 302);
constexpr QMargins kMargins(40, 19, 40, 12);
constexpr int kCaptionGap = 8;
constexpr int kRowGap = 14;
constexpr int kButtonsGap = 38;
constexpr int kButtonSpacing = 29;
constexpr QSize kSwatchSize(49, 25);
constexpr QSize kButtonSize(75, 25);
constexpr QSize kOpacityBoxSize(64, 25);

// Enter presses a button when it has the focus, as in any dialog.
QPushButton *makeButton(QWidget *parent, const char *caption)
{
    auto *button = new QPushButton(QString::fromLatin1(caption), parent);
    button->setMinimumSize(kButtonSize);
    button->setAutoDefault(true);
    return button;
}

} // namespace

OptionsDialog::OptionsDialog(const QWidget *ruler) : QDialog(nullptr, kDialogWindow), ruler_(ruler)
{
    setWindowTitle(QStringLiteral("Options..."));
    setFont(interfaceFont());
    rows_ = new QGridLayout;
    rows_->setHorizontalSpacing(kCaptionGap);
    rows_->setVerticalSpacing(kRowGap);
    // Spare width falls right of the swatches.
    rows_->setColumnStretch(2, 1);
    lineSwatch_ = addSwatch(LineRow, &RulerColours::lineColour);
    backgroundSwatch_ = addSwatch(BackgroundRow, &RulerColours::backgroundColour);
    fontSwatch_ = addSwatch(FontRow, &RulerColours::fontColour);
    decimalsBox_ = addOptionBox(&RulerColours::decimals);
    markerBox_ = addOptionBox(&RulerColours::marker);
    okButton_ = makeButton(this, "OK");
    okButton_->setDefault(true);
    cancelButton_ = makeButton(this, "Cancel");
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    layOut();
}

// The rows above, the readout's check boxes below them, the buttons centred at the bottom.
void OptionsDialog::layOut()
{
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(kButtonSpacing);
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch();
    auto *window = new QVBoxLayout(this);
    window->setContentsMargins(kMargins);
    window->setSpacing(0);
    window->addLayout(rows_);
    for (QCheckBox *box : {decimalsBox_, markerBox_}) {
        window->addSpacing(kRowGap);
        window->addWidget(box);
    }
    window->addSpacing(kButtonsGap);
    window->addStretch();
    window->addLayout(buttons);
}

ColourSwatch *OptionsDialog::addSwatch(int row, QColor RulerColours::*colour)
{
    auto *swatch = new ColourSwatch(this);
    swatch->setFixedSize(kSwatchSize);
    rows_->addWidget(swatch, row, 1);
    connect(swatch, &ColourSwatch::released, this, [this, swatch, colour] { chooseColour(swatch, colour); });
    return swatch;
}

bool OptionsDialog::edit(const RulerColours &live)
{
    if (!opacityBox_)
        buildTextsAndIcons();
    colours_ = live;
    lineSwatch_->setColour(live.lineColour);
    backgroundSwatch_->setColour(live.backgroundColour);
    fontSwatch_->setColour(live.fontColour);
    {
        // The opacity on show already: nothing goes live.
        const QSignalBlocker quiet(opacityBox_);
        opacityBox_->setValue(live.opacity);
    }
    decimalsBox_->setChecked(live.decimals);
    markerBox_->setChecked(live.marker);
    fixSizeToLayout(this, kLeastSize);
    prepareOpening(this, ruler_, placed_);
    okButton_->setFocus();
    return exec() == QDialog::Accepted;
}

// Any release clears semi-transparency, also when the chooser is cancelled.
void OptionsDialog::chooseColour(ColourSwatch *swatch, QColor RulerColours::*colour)
{
    if (chooser_.choose(this)) {
        colours_.*colour = chooser_.color();
        swatch->setColour(chooser_.color());
        swatch->repaint();
    }
    colours_.transparent = false;
    emit coloursChosen(colours_);
}

// A check box's option is only held for OK: the readout takes it once saved.
QCheckBox *OptionsDialog::addOptionBox(bool RulerColours::*option)
{
    auto *box = new QCheckBox(this);
    connect(box, &QCheckBox::toggled, this, [this, option](bool on) { colours_.*option = on; });
    return box;
}

void OptionsDialog::setOpacity(int percent)
{
    colours_.opacity = percent;
    emit coloursChosen(colours_);
}

// Texts, the opacity box's too, need fonts and icons the icon theme: both wait for the
// first opening, so that the ruler comes up without them.
void OptionsDialog::buildTextsAndIcons()
{
    const QString captions[] = {QStringLiteral("Line Colour :"), QStringLiteral("Background Colour :"),
                                QStringLiteral("Font Colour :"), QStringLiteral("Opacity :")};
    for (int row = LineRow; row <= OpacityRow; ++row)
        rows_->addWidget(new QLabel(captions[row], this), row, 0);
    addOpacityBox();
    decimalsBox_->setText(QStringLiteral("Show &decimals"));
    markerBox_->setText(QStringLiteral("Pointer &marker"));
    okButton_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    cancelButton_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
}

// Made after the buttons, so Tab reaches it after them.
void OptionsDialog::addOpacityBox()
{
    opacityBox_ = new QSpinBox(this);
    opacityBox_->setMinimumSize(kOpacityBoxSize);
    opacityBox_->setRange(kLeastOpacity, kFullOpacity);
    opacityBox_->setSingleStep(kOpacityStep);
    opacityBox_->setSuffix(QStringLiteral(" %"));
    rows_->addWidget(opacityBox_, OpacityRow, 1);
    connect(opacityBox_, &QSpinBox::valueChanged, this, &OptionsDialog::setOpacity);
}
