#pragma once

#include "platform/Shape.h"

#include <QCheckBox>

// The ruler's live colours. They are held by the Options dialog's swatches and hidden
// check box, so the dialog always shows the colours the ruler draws with; a colour
// chosen there is live at once, and only OK marks the colours applied.
class TColourStore
{
public:
    TColourStore(TShape *line, TShape *background, TShape *font, QCheckBox *semiTransparent)
        : line_(line), background_(background), font_(font), semiTransparent_(semiTransparent)
    {
    }

    TColor Line() const { return line_->BrushColor(); }
    TColor Background() const { return background_->BrushColor(); }
    TColor Font() const { return font_->BrushColor(); }
    bool SemiTransparent() const { return semiTransparent_->isChecked(); }
    bool ColorsApplied() const { return colorsApplied_; }

    // The ruler puts its own colours back at every showing.
    void Put(TColor line, TColor background, TColor font, bool semiTransparent)
    {
        line_->SetBrushColor(line);
        background_->SetBrushColor(background);
        semiTransparent_->setChecked(semiTransparent);
        font_->SetBrushColor(font);
    }
    void SetSemiTransparent(bool on) { semiTransparent_->setChecked(on); }
    // Set once the colours are saved; nothing clears it.
    void MarkColorsApplied() { colorsApplied_ = true; }

private:
    TShape *line_;
    TShape *background_;
    TShape *font_;
    QCheckBox *semiTransparent_;
    bool colorsApplied_ = false;
};
