#pragma once

#include "support/IniFolder.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

// Section [Position] holding PositionX=5 after as many other lines as asked.
QByteArray positionFile(int linesBefore, const QByteArray &lineBefore = "k=0");

// Something put in Ruler.ini's place, what PositionX then reads and what a save does.
struct HostileCase {
    const char *name;
    std::function<void()> make;
    int readX;                           // what PositionX reads, -1 for the default
    int savedX;                          // what the save writes
    std::optional<QByteArray> afterSave; // the bytes then read through Ruler.ini; nullopt: the save fails
};

// Ruler.ini among links, sub-folders and files a save must not disturb.
class HostileIniTest : public IniFolderTest
{
protected:
    QString sub(const char *name) const { return folder_.filePath(QString::fromLatin1(name)); }
    void makeSubFolder() const;
    // Ruler.ini as a symbolic link to the target.
    void link(const QString &target) const;
    static void writeFile(const QString &path, const QByteArray &data);
    static QByteArray readFile(const QString &path);

    // What stands at a path, without following a link there, and a regular file's bytes.
    static QByteArray describe(const QString &path);
    // Every entry of the test folder and of sub/, which a failed save must leave as they were.
    QByteArray describeFolders() const;

    // Saves PositionX as its own update; true when the save went through.
    bool savePositionX(int value) const;
    // Saves a key too large for a disk that takes files of 4 kB only, in a child process.
    void expectAFullDiskToFailTheSave() const;
    // Each case in an emptied folder: the read, then a save that replaces the file whole
    // or changes nothing.
    void expectEachCase(const std::vector<HostileCase> &cases);

    // Locks the file's folder, then a link's target folder, by the lock hold(folder)
    // returns: the save waits a while, fails and changes nothing, and goes through once
    // the lock is gone.
    template <typename Hold> void expectALockedFolderToFailTheSave(Hold hold)
    {
        makeSubFolder();
        writeFile(sub("sub/real.ini"), "[Position]\r\nPositionX=5\r\n");
        struct Case {
            const char *name;
            bool throughLink;
            QString lockedFolder;
        };
        const Case cases[] = {
            {"the file's folder", false, folder_.path()},
            {"a link's target folder", true, sub("sub")},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            QFile::remove(iniPath());
            if (c.throughLink)
                link(sub("sub/real.ini"));
            const QByteArray before = readFile(iniPath());
            {
                const auto lock = hold(c.lockedFolder);
                ASSERT_TRUE(lock->locked());
                const auto start = std::chrono::steady_clock::now();
                EXPECT_FALSE(savePositionX(7));
                const auto waited = std::chrono::steady_clock::now() - start;
                EXPECT_GE(waited, std::chrono::seconds(1)) << "a save waits for the lock a while";
                EXPECT_LT(waited, std::chrono::seconds(10)) << "but not for ever";
                EXPECT_EQ(readFile(iniPath()), before);
            }
            EXPECT_TRUE(savePositionX(7)) << "the lock was the only obstacle";
        }
    }
};
