#include "platform/QtSettingsFolder.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <mutex>
#include <optional>

namespace {

struct QtSettingsFolder {
    std::mutex lock;
    std::optional<QTemporaryDir> folder;
};

// Made on first use, so it is destroyed (and the folder removed) after Qt's colour
// dialog has written its custom colours at exit.
QtSettingsFolder &folder()
{
    static QtSettingsFolder settings;
    return settings;
}

} // namespace

void keepQtSettingsOutOfHome()
{
    QtSettingsFolder &settings = folder();
    const std::lock_guard<std::mutex> hold(settings.lock);
    if (settings.folder)
        return;
    settings.folder.emplace(QDir::tempPath() + QStringLiteral("/lintro-ruler-XXXXXX"));
    // Without a temporary folder Qt's settings go where nothing can be written.
    const QString path = settings.folder->isValid() ? settings.folder->path() : QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
}

void removeQtSettingsFolder()
{
    QtSettingsFolder &settings = folder();
    const std::lock_guard<std::mutex> hold(settings.lock);
    settings.folder.reset();
}
