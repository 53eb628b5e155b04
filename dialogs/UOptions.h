#pragma once

#include "dialogs/ColourStore.h"
#include "platform/ColorDialog.h"
#include "platform/Form.h"
#include "platform/Shape.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <memory>

// The Options dialog. Its three swatches and hidden check box also show the ruler's
// live colour store, which the ruler draws from and its show handler writes.
class TfrmOptions : public TForm
{
    Q_OBJECT
public:
    TfrmOptions();

    QLabel *Label1 = nullptr;
    TShape *Shape1;
    QCheckBox *CheckBox1;
    QLabel *Label2 = nullptr;
    TShape *Shape2;
    TColorDialog ColorDialog1;
    QPushButton *BitBtn1;
    QLabel *Label3 = nullptr;
    TShape *Shape3;
    QPushButton *BitBtn2;

    void Shape1MouseUp() { ChooseColour(Shape1); }
    void Shape2MouseUp() { ChooseColour(Shape2); }
    void Shape3MouseUp() { ChooseColour(Shape3); }
    void BitBtn1Click();
    void BitBtn2Click();

    TColourStore &Colours() { return *colours_; }

protected:
    void setVisible(bool visible) override;
    void hideEvent(QHideEvent *event) override;

private:
    void BuildTextsAndIcons();
    void ConnectHandlers();
    void ChooseColour(TShape *swatch);
    void ApplyToRuler();

    std::unique_ptr<TColourStore> colours_;
};

extern TfrmOptions *frmOptions;
