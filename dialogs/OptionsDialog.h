#pragma once

#include "dialogs/ColourSwatch.h"
#include "platform/ColorDialog.h"
#include "settings/RulerSettings.h"

#include <QDialog>
#include <QPushButton>

// The Options dialog: the line, background and font colours over a copy of the ruler's
// live colours. A colour chosen in a swatch goes live at once through ColoursChosen;
// OK hands the colours back to be saved, and Cancel or the close box keep what went live.
class OptionsDialog : public QDialog
{
    Q_OBJECT
public:
    // A window of its own, not a child of the ruler: a child window made native would
    // make every widget of the ruler native with it.
    explicit OptionsDialog(const QWidget *ruler);

    // Runs the dialog over these colours, centred on the screen the first time and
    // where the user left it afterwards; true for OK.
    bool Edit(const TRulerColours &live);
    // The colours as the dialog holds them.
    const TRulerColours &Colours() const { return colours_; }

    ColourSwatch *LineSwatch() const { return lineSwatch_; }
    ColourSwatch *BackgroundSwatch() const { return backgroundSwatch_; }
    ColourSwatch *FontSwatch() const { return fontSwatch_; }
    QPushButton *OkButton() const { return okButton_; }
    QPushButton *CancelButton() const { return cancelButton_; }
    // The colour the chooser gave last, which it opens with next, for any swatch.
    TColor ChooserColour() const { return chooser_.Color(); }

signals:
    void ColoursChosen(const TRulerColours &live);

protected:
    void setVisible(bool visible) override;

private:
    ColourSwatch *AddSwatch(int top, TColor TRulerColours::*colour);
    void ChooseColour(ColourSwatch *swatch, TColor TRulerColours::*colour);
    void BuildTextsAndIcons();

    TRulerColours colours_{};
    TColorDialog chooser_;
    ColourSwatch *lineSwatch_;
    ColourSwatch *backgroundSwatch_;
    ColourSwatch *fontSwatch_;
    QPushButton *okButton_;
    QPushButton *cancelButton_;
    bool built_ = false;
    const QWidget *ruler_;
    bool placed_ = false;
};
