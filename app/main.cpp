#include "platform/Application.h"
#include "platform/Display.h"
#include "platform/FontPreload.h"
#include "platform/Image.h"
#include "platform/QtStart.h"
#include "ruler/URule.h"

int main(int argc, char *argv[])
{
    StartReadingFontConfiguration();
    TQtStart start(argc, argv);
    if (!DisplayAvailable(start.Platform()))
        return 1;
    TApplication app(start);
    app.SetTitle(QStringLiteral("Lintro ruler"));
    app.setWindowIcon(QIcon(QPixmap::fromImage(LoadXpm(QStringLiteral(":/icons/ruler.xpm")))));
    app.CreateForm(frmRuler);
    return app.Run();
}
