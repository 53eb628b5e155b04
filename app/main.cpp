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
    StartReadingFontConfiguration();
    QtStart start(argc, argv);
    if (!DisplayAvailable(start.Platform()))
        return 1;
    NoteQtRuntimeFolder();
    QApplication qt(start.Argc(), start.Argv());
    // Qt has read its settings from the environment; what the run starts sees the user's.
    start.RestoreEnvironment();
    // Only the name: a display name would be appended to every window's caption.
    QApplication::setApplicationName(QStringLiteral("Lintro ruler"));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(LoadXpm(QStringLiteral(":/icons/ruler.xpm")))));
    RulerApp ruler;
    const int code = ruler.Run();
    RemoveQtRuntimeFolder();
    return code;
}
