#pragma once

#include "platform/Form.h"
#include "platform/Label.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

// The About dialog: the program's name, version, credits and home page. Its contents,
// fonts and logo are made when it is first shown, so they cost the start nothing.
class TfrmAbout : public TForm
{
    Q_OBJECT
public:
    TfrmAbout();

    QFrame *Panel1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label11 = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    TLabel *Label12 = nullptr;

    void SpeedButton1Click();
    void Label12Click();

    void setVisible(bool visible) override;

private:
    void Build();
    void BuildTexts();
    void BuildLogoAndButton();
    void BuildLink();
};

extern TfrmAbout *frmAbout;
