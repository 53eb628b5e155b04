#pragma once

#include "platform/Form.h"
#include "platform/Label.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

// The About dialog: the program's name, version, credits and home page.
class TfrmAbout : public TForm
{
    Q_OBJECT
public:
    TfrmAbout();

    QFrame *Panel1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label9;
    QLabel *Label10;
    QLabel *Label11;
    QLabel *Image1;
    QPushButton *SpeedButton1;
    TLabel *Label12;

    void SpeedButton1Click();
    void Label12Click();

private:
    void BuildTexts();
    void BuildLogoAndButton();
    void BuildLink();
};

extern TfrmAbout *frmAbout;
