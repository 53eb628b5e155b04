#include "dialogs/UAbout.h"
#include "dialogs/UOptions.h"
#include "platform/Application.h"
#include "ruler/URule.h"

int main(int argc, char *argv[])
{
    UseDevicePixelsOnX11();
    KeepQtSettingsOutOfHome();
    TApplication app(argc, argv);
    app.SetTitle(QStringLiteral("Lintro ruler"));
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/ruler.xpm")));
    app.CreateForm(frmRuler);
    app.CreateForm(frmOptions);
    app.CreateForm(frmAbout);
    return app.Run();
}
