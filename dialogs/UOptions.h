#pragma once

#include "platform/Form.h"
#include "platform/Shape.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

// The Options dialog. Its three swatches, hidden check box and ColorsApplied flag are
// also the ruler's live colour store: the ruler draws from them and its show handler
// writes them.
class TfrmOptions : public TForm
{
    Q_OBJECT
public:
    TfrmOptions();

    QLabel *Label1;
    TShape *Shape1;
    QCheckBox *CheckBox1;
    QLabel *Label2;
    TShape *Shape2;
    QLabel *Label3;
    QPushButton *BitBtn1;
    TShape *Shape3;
    QPushButton *BitBtn2;

    void BitBtn1Click();
    void BitBtn2Click();

    int ColorsApplied = 0;

protected:
    void hideEvent(QHideEvent *event) override;
};

extern TfrmOptions *frmOptions;
