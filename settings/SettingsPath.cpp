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

QString UserSettingsFile(const QString &xdgConfigHome, const QString &home)
{
    const bool xdgUsable = !xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome);
    const QString config = xdgUsable ? xdgConfigHome : QDir(home).filePath(QStringLiteral(".config"));
    return QDir(QDir(config).filePath(kConfigSubfolder)).filePath(kFileName);
}

SettingsSite CurrentSite()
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

SettingsFiles CurrentFiles()
{
    const QString &folder = SettingsFolderOverride();
    if (!folder.isEmpty()) {
        return {QDir(folder).absoluteFilePath(kFileName), QString()};
    }
    return ChooseSettingsFiles(CurrentSite());
}

} // namespace

SettingsFiles ChooseSettingsFiles(const SettingsSite &site)
{
    const QString beside = QDir(site.programFolder).filePath(kFileName);
    const bool portable =
        !site.installed && (site.fileInProgramFolder ? site.programFileWritable : site.programFolderWritable);
    if (portable)
        return {beside, QString()};
    return {UserSettingsFile(site.xdgConfigHome, site.home), site.fileInProgramFolder ? beside : QString()};
}

IniFile SettingsFile()
{
    const SettingsFiles files = CurrentFiles();
    return IniFile(files.file, files.startFrom);
}

QString SettingsFilePath()
{
    return CurrentFiles().file;
}

void SetSettingsFolder(const QString &folder)
{
    SettingsFolderOverride() = folder;
}
