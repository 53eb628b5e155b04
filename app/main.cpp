#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/Image.h"
#include "ruler/URule.h"

int main(int argc, char *argv[])
{
    ConfigureQtForX11();
    StartReadingFontConfiguration();
    if (!DisplayAvailable())
        return 1;
    TApplication app(argc, argv);
    app.SetTitle(QStringLiteral("Lintro ruler"));
    app.setWindowIcon(QIcon(QPixmap::fromImage(LoadXpm(QStringLiteral(":/icons/ruler.xpm")))));
    app.CreateForm(frmRuler);
    return app.Run();
}
