#pragma once

#include "core/RulerModel.h"
#include "dialogs/ColourSwatch.h"
#include "platform/ColorDialog.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QPushButton>
#include <QSpinBox>

// The Options dialog: the line, background and font colours and the opacity over a copy
// of the ruler's live ones. A colour chosen in a swatch or an opacity set goes live at
// once through ColoursChosen; OK hands them back to be saved, and Cancel or the close
// box save nothing.
class OptionsDialog : public QDialog
{
    Q_OBJECT
public:
    // A window of its own, not a child of the ruler: a child window made native would
    // make every widget of the ruler native with it.
    explicit OptionsDialog(const QWidget *ruler);

    // Runs the dialog over these colours and opacity, centred on the screen the first
    // time and where the user left it afterwards; true for OK.
    bool edit(const RulerColours &live);
    // The colours and opacity as the dialog holds them.
    const RulerColours &colours() const { return colours_; }

    ColourSwatch *lineSwatch() const { return lineSwatch_; }
    ColourSwatch *backgroundSwatch() const { return backgroundSwatch_; }
    ColourSwatch *fontSwatch() const { return fontSwatch_; }
    // The opacity in percent; none before the first opening.
    QSpinBox *opacityBox() const { return opacityBox_; }
    // The readout's two places and the pointer marker, which go live only at OK.
    QCheckBox *decimalsBox() const { return decimalsBox_; }
    QCheckBox *markerBox() const { return markerBox_; }
    QPushButton *okButton() const { return okButton_; }
    QPushButton *cancelButton() const { return cancelButton_; }
    // The colour the chooser gave last, which it opens with next, for any swatch.
    QColor chooserColour() const { return chooser_.color(); }

signals:
    void coloursChosen(const RulerColours &live);

private:
    void layOut();
    ColourSwatch *addSwatch(int row, QColor RulerColours::*colour);
    void chooseColour(ColourSwatch *swatch, QColor RulerColours::*colour);
    void buildTextsAndIcons();
    void addOpacityBox();
    void setOpacity(int percent);
    QCheckBox *addOptionBox(bool RulerColours::*option);

    RulerColours colours_{};
    ColorDialog chooser_;
    // Each row a caption and the swatch or box it names.
    QGridLayout *rows_;
    ColourSwatch *lineSwatch_;
    ColourSwatch *backgroundSwatch_;
    ColourSwatch *fontSwatch_;
    QSpinBox *opacityBox_ = nullptr;
    QCheckBox *decimalsBox_;
    QCheckBox *markerBox_;
    QPushButton *okButton_;
    QPushButton *cancelButton_;
    const QWidget *ruler_;
    bool placed_ = false;
};
