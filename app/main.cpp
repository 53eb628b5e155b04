#include "app/RulerApp.h"
#include "platform/Display.h"
#include "platform/FontPreload.h"
#include "platform/Pictures.h"
#include "platform/QtRuntimeFolder.h"
#include "platform/QtStart.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char *argv[])
{
    startReadingFontConfiguration();
    QtStart start(argc, argv);
    if (!displayAvailable(start.platform()))
        return 1;
    noteQtRuntimeFolder();
    QApplication qt(start.argc(), start.argv());
    // Qt has read its settings from the environment; what the run starts sees the user's.
    start.restoreEnvironment();
    // Only the name: a display name would be appended to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Lintro ruler"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(loadXpm(QStringLiteral(":/icons/ruler.xpm")))));
    RulerApp ruler;
    const int code = ruler.run();
    removeQtRuntimeFolder();
    return code;
}
