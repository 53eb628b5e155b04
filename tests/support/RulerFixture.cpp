#include "support/RulerFixture.h"

#include "dialogs/UAbout.h"
#include "dialogs/UOptions.h"
#include "platform/Application.h"
#include "platform/GlobalCursor.h"
#include "ruler/URule.h"
#include "settings/RulerSettings.h"
#include "support/TestLog.h"

#include <QFile>

void RulerFixture::SetUp()
{
    ASSERT_TRUE(folder_.isValid());
    SetSettingsFolder(folder_.path());
    SetCursorPosSource([this] { return pointer_; });
    ErrorBoxLog().clear();
}

void RulerFixture::TearDown()
{
    ShutDown();
    SetCursorPosSource({});
    SetSettingsFolder(QString());
}

void RulerFixture::CreateForms()
{
    Application->CreateForm(frmRuler);
    Application->CreateForm(frmOptions);
    Application->CreateForm(frmAbout);
}

void RulerFixture::StartRuler()
{
    CreateForms();
    frmRuler->show();
}

void RulerFixture::ShutDown()
{
    Application->DestroyForms();
    frmRuler = nullptr;
    frmOptions = nullptr;
    frmAbout = nullptr;
}

QImage RulerFixture::RulerPicture()
{
    return frmRuler->imRuler->Bitmap();
}

QColor RulerFixture::Pixel(int x, int y)
{
    return RulerPicture().pixelColor(x, y);
}

QColor Colour(TColor colour)
{
    return ToQColor(colour);
}
