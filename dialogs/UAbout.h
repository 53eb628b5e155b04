#pragma once

#include "platform/Form.h"

// The About dialog: the program's name, version, credits and home page.
class TfrmAbout : public TForm
{
    Q_OBJECT
public:
    TfrmAbout();
};

extern TfrmAbout *frmAbout;
