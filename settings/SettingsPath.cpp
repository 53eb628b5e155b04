/*
 * Decides which Ruler.ini a run uses. currentSite gathers the facts from the disk and environment,
 * and chooseSettingsFiles turns them into paths without touching either. A folder given to
 * setSettingsFolder bypasses both steps for later calls; an IniFile already handed out keeps its
 * path.
 */
#include "settings/SettingsPath.h"

#include "platform/AccountHome.h"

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
    // Without a home the path is relative, which names the file to the user but is never written.
    const QString base = home.isEmpty() ? QStringLiteral("~") : home;
    // With no usable XDG folder, the home "/home/user" gives
    // "/home/user/.config/lintro-ruler/Ruler.ini".
    const QString config = xdgUsable ? xdgConfigHome : QDir(base).filePath(QStringLiteral(".config"));
    return QDir(QDir(config).filePath(kConfigSubfolder)).filePath(kFileName);
}

// Qt's home, unless Qt fell back on the filesystem's root for want of HOME: then the one the
// user accounts record, if any.
QString homeFolder()
{
    const QString home = QDir::homePath();
    if (home != QDir::rootPath() || !qEnvironmentVariableIsEmpty("HOME"))
        return home;
    return accountHome();
}

SettingsSite currentSite()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QFileInfo file(program.dir().filePath(kFileName));
    // The values follow the field order of SettingsSite; swapping two of the flags would still
    // compile.
    return SettingsSite{
        program.absolutePath(),
        program.fileName() == QStringLiteral(RULER_INSTALLED_NAME),
        file.exists(),
        file.isWritable(),
        QFileInfo(program.absolutePath()).isWritable(),
        qEnvironmentVariable("XDG_CONFIG_HOME"),
        homeFolder(),
    };
}

SettingsFiles currentFiles()
{
    const QString &folder = settingsFolderOverride();
    if (!folder.isEmpty()) {
        // Made absolute because IniFile neither reads nor writes a relative path.
        return {QDir(folder).absoluteFilePath(kFileName), QString()};
    }
    return chooseSettingsFiles(currentSite());
}

} // namespace

SettingsFiles chooseSettingsFiles(const SettingsSite &site)
{
    const QString beside = QDir(site.programFolder).filePath(kFileName);
    // An existing file is judged by its own permission, and the folder's counts only when there is
    // none: a read-only Ruler.ini in a writable folder sends saves to the user's folder, with that
    // file as the start.
    const bool portable =
        !site.installed && (site.fileInProgramFolder ? site.programFileWritable : site.programFolderWritable);
    if (portable)
        return {beside, QString()};
    return {userSettingsFile(site.xdgConfigHome, site.home), site.fileInProgramFolder ? beside : QString()};
}

IniFile settingsFile()
{
    // Each call returns a separate IniFile, so writes must be followed by updateFile on the same
    // object.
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
