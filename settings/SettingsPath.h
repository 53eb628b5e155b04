#pragma once

#include <QString>

// What decides where Ruler.ini lives.
struct TSettingsSite {
    QString programFolder;      // the folder of the running executable
    bool fileInProgramFolder;   // a Ruler.ini is already there
    bool programFolderWritable; // the user may create files there
    QString xdgConfigHome;      // $XDG_CONFIG_HOME, empty when unset
    QString home;               // the user's home folder
};

// The program's own folder when it holds a Ruler.ini or may hold one (portable use);
// otherwise lintro-ruler under the user's configuration folder. A relative or empty
// XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask.
QString ChooseSettingsFolder(const TSettingsSite &site);

// Ruler.ini's full path, chosen afresh from the disk at every call.
QString SettingsFilePath();
// Points SettingsFilePath at another folder; an empty folder restores the choice.
void SetSettingsFolder(const QString &folder);
