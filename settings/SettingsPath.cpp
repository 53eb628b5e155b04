#include "settings/SettingsPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kFileName = QStringLiteral("Ruler.ini");
const QString kConfigSubfolder = QStringLiteral("lintro-ruler");

QString &SettingsFolderOverride()
{
    static QString folder;
    return folder;
}

TSettingsSite CurrentSite()
{
    const QString program = QCoreApplication::applicationDirPath();
    return TSettingsSite{
        program,
        QFileInfo::exists(QDir(program).filePath(kFileName)),
        QFileInfo(program).isWritable(),
        qEnvironmentVariable("XDG_CONFIG_HOME"),
        QDir::homePath(),
    };
}

} // namespace

QString ChooseSettingsFolder(const TSettingsSite &site)
{
    if (site.fileInProgramFolder || site.programFolderWritable)
        return site.programFolder;
    const bool xdgUsable = !site.xdgConfigHome.isEmpty() && QDir::isAbsolutePath(site.xdgConfigHome);
    const QString config =
        xdgUsable ? site.xdgConfigHome : QDir(site.home).filePath(QStringLiteral(".config"));
    return QDir(config).filePath(kConfigSubfolder);
}

QString SettingsFilePath()
{
    const QString &folder = SettingsFolderOverride();
    const QString dir = folder.isEmpty() ? ChooseSettingsFolder(CurrentSite()) : folder;
    return QDir(dir).absoluteFilePath(kFileName);
}

void SetSettingsFolder(const QString &folder)
{
    SettingsFolderOverride() = folder;
}
