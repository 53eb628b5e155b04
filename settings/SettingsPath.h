#pragma once

#include "settings/IniFile.h"

#include <QString>

// What decides where Ruler.ini lives.
struct SettingsSite {
    QString programFolder;      // the folder of the running executable
    bool installed;             // the executable has the name an install gives it
    bool fileInProgramFolder;   // a Ruler.ini is already there
    bool programFileWritable;   // this user may rewrite that Ruler.ini
    bool programFolderWritable; // this user may create files there
    QString xdgConfigHome;      // $XDG_CONFIG_HOME, empty when unset
    QString home;               // the user's home folder, empty when none is known
};

// Where Ruler.ini lives, and the file it starts from while it does not exist yet (none
// when empty), as full paths.
struct SettingsFiles {
    QString file;
    QString startFrom;
};

// A portable copy keeps Ruler.ini beside itself when one there is this user's to write,
// or the folder may hold a new one. An installed copy, and a portable one that cannot,
// keep it in lintro-ruler under the user's config folder; until the user has a file there,
// a Ruler.ini beside the program is the starting state. A relative or empty
// XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask. Without a home, the
// config folder is ~/.config as written, a relative path no save writes to.
SettingsFiles chooseSettingsFiles(const SettingsSite &site);

// Ruler.ini as the run reads and saves it, chosen afresh from the disk at every call.
IniFile settingsFile();
QString settingsFilePath();

// Points both at a Ruler.ini in another folder; an empty folder restores the choice.
void setSettingsFolder(const QString &folder);
