#include "platform/QtRuntimeFolder.h"

#include <QDir>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

// Set before Qt starts and the run's threads with it; only read after.
QString folderOfTheRun;

} // namespace

void noteQtRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // Named as Qt names it, after the effective user.
    const passwd *user = ::getpwuid(::geteuid());
    const QString folder = QDir::tempPath() + QStringLiteral("/runtime-") +
                           (user ? QString::fromLocal8Bit(user->pw_name) : QString());
    if (!QFileInfo::exists(folder))
        folderOfTheRun = folder;
}

void removeQtRuntimeFolder()
{
    // Something another program of the user's put there since keeps the folder.
    if (!folderOfTheRun.isEmpty())
        QDir().rmdir(folderOfTheRun);
}
