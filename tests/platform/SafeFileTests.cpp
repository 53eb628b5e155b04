/*
 * Checks the reading, whole replacement, locking and link resolving of files, inside a temporary
 * folder that each test gets anew and that goes with the fixture. The tests prepare files with
 * plain QFile calls, run the function in question, and then look at contents, permissions and the
 * folder's listing, where a leftover file would show. Reading and replacing belong together: the
 * keep value from a read is what carries a file's permissions into its replacement.
 */
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using std::chrono::milliseconds;

class SafeFileTest : public ::testing::Test
{
protected:
    QString path(const char *name) const { return folder_.filePath(QString::fromLatin1(name)); }

    // A failed assertion here leaves only this helper; the test that called it runs on, already
    // marked as failed.
    static void write(const QString &path, const QByteArray &data)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(data), data.size());
    }

    // Returns an empty array both for an empty file and for one that cannot be opened, so it
    // proves something only when compared with text.
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Everything in the folder, hidden files too: a sibling or a lock file left behind.
    QStringList entries() const
    {
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    // The owner's, the group's and others' permissions, without those Qt adds for the running user.
    static QFile::Permissions permissions(const QString &path)
    {
        return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    }

    QTemporaryDir folder_;
};

TEST_F(SafeFileTest, ReadsOnlyARegularFileOfAtMostTheLimit)
{
    constexpr qint64 kLimit = 64;
    // The limit itself is still read: 64 bytes pass, while 65 are refused as unreadable and not
    // cut short.
    write(path("at"), QByteArray(kLimit, 'a'));
    write(path("over"), QByteArray(kLimit + 1, 'o'));
    write(path("empty"), {});
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("folder")));
    struct Case {
        const char *name;
        FileRead::State state;
        QByteArray data;
    };
    const Case cases[] = {
        {"missing", FileRead::State::Missing, {}},   {"at", FileRead::State::Read, QByteArray(kLimit, 'a')},
        {"empty", FileRead::State::Read, {}},        {"over", FileRead::State::Unreadable, {}},
        {"folder", FileRead::State::Unreadable, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const FileRead read = readRegularFile(path(c.name), kLimit);
        EXPECT_EQ(read.state, c.state);
        EXPECT_EQ(read.data, c.data);
        // Permissions to keep come only with a successful read; the empty file has them too.
        EXPECT_EQ(read.keep.has_value(), c.state == FileRead::State::Read);
    }
}

TEST_F(SafeFileTest, AReplacementIsTheWholeNewTextWithThePermissionsItWasToKeep)
{
    write(path("f"), "a long old text");
    const auto kept = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path("f"), kept));
    const FileRead original = readRegularFile(path("f"), 100);
    ASSERT_TRUE(original.keep);
    // Read and write for the owner make 6, read for the group 4, nothing for others 0.
    EXPECT_EQ(original.keep->mode, 0640u);

    // Widens the permissions after the read, so the check below can tell that the replacement
    // takes those in original.keep and not those the file has by then.
    ASSERT_TRUE(QFile::setPermissions(path("f"), kept | QFile::ReadOther | QFile::WriteOther));
    ASSERT_TRUE(replaceFileWhole(path("f"), "short", original.keep));
    EXPECT_EQ(read(path("f")), QByteArray("short"));
    EXPECT_EQ(permissions(path("f")), kept);
    ASSERT_TRUE(replaceFileWhole(path("new"), "made", std::nullopt)) << "a missing file is made";
    EXPECT_EQ(read(path("new")), QByteArray("made"));
    // Exactly the two files: no temporary sibling stays behind after a replacement.
    EXPECT_EQ(entries(), QStringList({QStringLiteral("f"), QStringLiteral("new")}));
}

TEST_F(SafeFileTest, AFailedReplacementLeavesWhatWasThere)
{
    // A folder named like the target makes the replacement fail, and must survive it.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("f")));
    EXPECT_FALSE(replaceFileWhole(path("f"), "text", std::nullopt)) << "a folder in the file's place";
    EXPECT_FALSE(replaceFileWhole(path("gone/f"), "text", std::nullopt)) << "no folder for the file";
    EXPECT_TRUE(QFileInfo(path("f")).isDir());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("f")});
}

TEST_F(SafeFileTest, AFolderLockExcludesASecondLockerUntilItIsGone)
{
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("other")));
    {
        // Held until the inner block ends. The locks tried meanwhile are temporaries, gone at the
        // end of their own statement.
        const FolderLock first(folder_.path(), milliseconds(0));
        ASSERT_TRUE(first.locked());
        EXPECT_FALSE(FolderLock(folder_.path(), milliseconds(50)).locked());
        EXPECT_TRUE(FolderLock(path("other"), milliseconds(0)).locked()) << "another folder is free";
    }
    // Succeeds only because leaving the block destroyed the first lock, which released the folder.
    EXPECT_TRUE(FolderLock(folder_.path(), milliseconds(0)).locked());
    // A folder that is not there cannot be locked; the object is still made and reports it through
    // locked().
    EXPECT_FALSE(FolderLock(path("missing"), milliseconds(0)).locked());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("other")}) << "an unlocked folder holds no lock file";
}

TEST_F(SafeFileTest, LinksAreFollowedToTheFileTheyFinallyName)
{
    // The target comes first and is relative to the link's own folder: a leads to b, and b to
    // sub/c. Neither sub nor c exists, yet the path is still worked out.
    ASSERT_TRUE(QFile::link(QStringLiteral("b"), path("a")));
    ASSERT_TRUE(QFile::link(QStringLiteral("sub/c"), path("b")));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop"), path("loop")));
    write(path("plain"), "x");
    EXPECT_EQ(resolveFileLinks(path("a")), path("sub/c")) << "relative links, to a file not there";
    EXPECT_EQ(resolveFileLinks(path("plain")), path("plain"));
    // A link to itself ends in no value, not in an endless walk.
    EXPECT_EQ(resolveFileLinks(path("loop")), std::nullopt);
}

} // namespace
