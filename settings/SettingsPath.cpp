#include "settings/SettingsPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kFileName = QStringLiteral("Ruler.ini");
const QString kConfigSubfolder = QStringLiteral("lintro-ruler");

QString &settingsFolderOverride()
{
    static QString folder;
    return folder;
}

QString userSettingsFile(const QString &xdgConfigHome, const QString &home)
{
    const bool xdgUsable = !xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome);
    const QString config = xdgUsable ? xdgConfigHome : QDir(home).filePath(QStringLiteral(".config"));
    return QDir(QDir(config).filePath(kConfigSubfolder)).filePath(kFileName);
}

SettingsSite currentSite()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QFileInfo file(program.dir().filePath(kFileName));
    return SettingsSite{
        program.absolutePath(),
        program.fileName() == QStringLiteral(RULER_INSTALLED_NAME),
        file.exists(),
        file.isWritable(),
        QFileInfo(program.absolutePath()).isWritable(),
        qEnvironmentVariable("XDG_CONFIG_HOME"),
        QDir::homePath(),
    };
}

SettingsFiles currentFiles()
{
    const QString &folder = settingsFolderOverride();
    if (!folder.isEmpty()) {
        return {QDir(folder).absoluteFilePath(kFileName), QString()};
    }
    return chooseSettingsFiles(currentSite());
}

} // namespace

SettingsFiles chooseSettingsFiles(const SettingsSite &site)
{
    const QString beside = QDir(site.programFolder).filePath(kFileName);
    const bool portable =
        !site.installed && (site.fileInProgramFolder ? site.programFileWritable : site.programFolderWritable);
    if (portable)
        return {beside, QString()};
    return {userSettingsFile(site.xdgConfigHome, site.home), site.fileInProgramFolder ? beside : QString()};
}

IniFile settingsFile()
{
    const SettingsFiles files = currentFiles();
    return IniFile(files.file, files.startFrom);
}

QString settingsFilePath()
{
    return currentFiles().file;
}

void setSettingsFolder(const QString &folder)
{
    settingsFolderOverride() = folder;
}
