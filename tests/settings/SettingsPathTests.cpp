/*
 * Checks where Ruler.ini is kept, first as a choice of paths and then on disk. The first two tests
 * fill a SettingsSite with made-up facts about the program's folder, XDG_CONFIG_HOME and the home
 * folder, so none of those folders has to exist. The answer has two parts: the file to use and,
 * where a file beside the program is passed over, that file as the one to start from. The last
 * test hands such a pair to IniFile and follows it through a read, the first save and a later
 * read.
 */
#include "settings/SettingsPath.h"

#include "support/IniFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

TEST(ChooseSettingsFiles, PortableCopiesKeepTheFileBesideThemInstalledOnesInTheUsersConfigFolder)
{
    struct Case {
        const char *what;
        bool installed;
        bool fileThere;
        bool fileWritable;
        bool folderWritable;
        const char *xdg;
        const char *file;
        const char *startFrom;
    };
    // An installed copy goes to the config folder even where it may write beside itself. A
    // portable one goes there only when it cannot write its existing file or, with no file there,
    // its folder. A read-only file in a writable folder therefore still leads to
    // /home/ann/.config. startFrom is filled just in the rows where a file exists beside the
    // program but is passed over.
    const Case cases[] = {
        {"a file beside a writable program", false, true, true, true, "", "/opt/ruler/Ruler.ini", ""},
        {"a writable file beside a read-only program", false, true, true, false, "/home/ann/.cfg",
         "/opt/ruler/Ruler.ini", ""},
        {"a read-only file beside a read-only program", false, true, false, false, "/home/ann/.cfg",
         "/home/ann/.cfg/lintro-ruler/Ruler.ini", "/opt/ruler/Ruler.ini"},
        {"a read-only file beside a writable program", false, true, false, true, "",
         "/home/ann/.config/lintro-ruler/Ruler.ini", "/opt/ruler/Ruler.ini"},
        {"no file, writable folder", false, false, false, true, "/home/ann/.cfg", "/opt/ruler/Ruler.ini", ""},
        {"no file, read-only folder, XDG_CONFIG_HOME set", false, false, false, false, "/home/ann/.cfg",
         "/home/ann/.cfg/lintro-ruler/Ruler.ini", ""},
        {"no file, read-only folder, XDG_CONFIG_HOME unset", false, false, false, false, "",
         "/home/ann/.config/lintro-ruler/Ruler.ini", ""},
        {"no file, read-only folder, XDG_CONFIG_HOME relative", false, false, false, false, "cfg",
         "/home/ann/.config/lintro-ruler/Ruler.ini", ""},
        {"installed in a folder it may write", true, false, false, true, "",
         "/home/ann/.config/lintro-ruler/Ruler.ini", ""},
        {"installed beside a file it may write", true, true, true, true, "/home/ann/.cfg",
         "/home/ann/.cfg/lintro-ruler/Ruler.ini", "/opt/ruler/Ruler.ini"},
    };
    for (const Case &c : cases) {
        const SettingsSite site{QStringLiteral("/opt/ruler"),
                                c.installed,
                                c.fileThere,
                                c.fileWritable,
                                c.folderWritable,
                                QString::fromLatin1(c.xdg),
                                QStringLiteral("/home/ann")};
        const SettingsFiles files = chooseSettingsFiles(site);
        EXPECT_EQ(files.file, QString::fromLatin1(c.file)) << c.what;
        EXPECT_EQ(files.startFrom, QString::fromLatin1(c.startFrom)) << c.what;
    }
}

// Without a home the file keeps its name under ~, a relative path that no save writes to;
// an absolute XDG_CONFIG_HOME needs no home.
TEST(ChooseSettingsFiles, WithoutAHomeOnlyAnAbsoluteXdgConfigHomeGivesAPlace)
{
    // A relative value such as cfg counts as unset, so the first two rows expect the same path.
    for (const auto &[xdg, file] : {std::pair{"", "~/.config/lintro-ruler/Ruler.ini"},
                                    std::pair{"cfg", "~/.config/lintro-ruler/Ruler.ini"},
                                    std::pair{"/cfg", "/cfg/lintro-ruler/Ruler.ini"}}) {
        // Being installed rules out the program's own folder, and the null home is what leaves ~
        // standing in the path.
        const SettingsSite site{QStringLiteral("/opt/ruler"), true,     false, false, false,
                                QString::fromLatin1(xdg),     QString()};
        EXPECT_EQ(chooseSettingsFiles(site).file, QString::fromLatin1(file)) << xdg;
    }
}

class StartFromTest : public IniFolderTest
{
protected:
    QString seedFile() const { return folder_.filePath(QStringLiteral("seed.ini")); }
    QString ownFile() const { return folder_.filePath(QStringLiteral("own/Ruler.ini")); }
    // WriteOnly empties an existing file, so a second call replaces the seed whole. The file is
    // closed and its bytes flushed when the function returns, before an IniFile reads it.
    void writeSeed(const QByteArray &bytes)
    {
        QFile seed(seedFile());
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
        seed.write(bytes);
    }
};

// The seed's keys carry over into the new file whole, the seed itself is left alone, and
// once the file exists the seed is no longer read.
TEST_F(StartFromTest, AMissingFileReadsAndIsFirstWrittenAsTheFileItStartsFrom)
{
    writeSeed("[Position]\r\nPositionX=12\r\n[ColorSettings]\r\nlinecolor=255\r\n");
    IniFile first(ownFile(), seedFile());
    EXPECT_EQ(first.readInteger(QStringLiteral("Position"), QStringLiteral("PositionX"), 0), 12);
    first.writeInteger(QStringLiteral("Position"), QStringLiteral("PositionX"), 40);
    first.updateFile();
    QFile own(ownFile());
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    // The comparison is byte for byte: 12 became 40, while the untouched section, the key order
    // and the CRLF line ends came across from the seed.
    EXPECT_EQ(own.readAll(),
              QByteArray("[Position]\r\nPositionX=40\r\n[ColorSettings]\r\nlinecolor=255\r\n"));
    QFile seed(seedFile());
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    EXPECT_EQ(seed.readAll(),
              QByteArray("[Position]\r\nPositionX=12\r\n[ColorSettings]\r\nlinecolor=255\r\n"));

    // With 99 in the seed and 40 in the own file, the value read tells which of the two was used.
    writeSeed("[Position]\r\nPositionX=99\r\n");
    const IniFile later(ownFile(), seedFile());
    EXPECT_EQ(later.readInteger(QStringLiteral("Position"), QStringLiteral("PositionX"), 0), 40);
    // With neither file there, the caller's default of 7 comes back.
    const IniFile missingSeed(folder_.filePath(QStringLiteral("none/Ruler.ini")),
                              folder_.filePath("gone.ini"));
    EXPECT_EQ(missingSeed.readInteger(QStringLiteral("Position"), QStringLiteral("PositionX"), 7), 7);
}

} // namespace
