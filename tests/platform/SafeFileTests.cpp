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
    QString Path(const char *name) const { return folder_.filePath(QString::fromLatin1(name)); }

    static void Write(const QString &path, const QByteArray &data)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(data), data.size());
    }

    static QByteArray Read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Everything in the folder, hidden files too: a sibling or a lock file left behind.
    QStringList Entries() const
    {
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }

    // The owner's, the group's and others' permissions, without those Qt adds for the running user.
    static QFile::Permissions Permissions(const QString &path)
    {
        return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    }

    QTemporaryDir folder_;
};

TEST_F(SafeFileTest, ReadsOnlyARegularFileOfAtMostTheLimit)
{
    constexpr qint64 kLimit = 64;
    Write(Path("at"), QByteArray(kLimit, 'a'));
    Write(Path("over"), QByteArray(kLimit + 1, 'o'));
    Write(Path("empty"), {});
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
        const FileRead read = ReadRegularFile(Path(c.name), kLimit);
        EXPECT_EQ(read.state, c.state);
        EXPECT_EQ(read.data, c.data);
        EXPECT_EQ(read.keep.has_value(), c.state == FileRead::State::Read);
    }
}

TEST_F(SafeFileTest, AReplacementIsTheWholeNewTextWithThePermissionsItWasToKeep)
{
    Write(Path("f"), "a long old text");
    const auto kept = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(Path("f"), kept));
    const FileRead read = ReadRegularFile(Path("f"), 100);
    ASSERT_TRUE(read.keep);
    EXPECT_EQ(read.keep->mode, 0640u);

    ASSERT_TRUE(QFile::setPermissions(Path("f"), kept | QFile::ReadOther | QFile::WriteOther));
    ASSERT_TRUE(ReplaceFileWhole(Path("f"), "short", read.keep));
    EXPECT_EQ(Read(Path("f")), QByteArray("short"));
    EXPECT_EQ(Permissions(Path("f")), kept);
    ASSERT_TRUE(ReplaceFileWhole(Path("new"), "made", std::nullopt)) << "a missing file is made";
    EXPECT_EQ(Read(Path("new")), QByteArray("made"));
    EXPECT_EQ(Entries(), QStringList({QStringLiteral("f"), QStringLiteral("new")}));
}

TEST_F(SafeFileTest, AFailedReplacementLeavesWhatWasThere)
{
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("f")));
    EXPECT_FALSE(ReplaceFileWhole(Path("f"), "text", std::nullopt)) << "a folder in the file's place";
    EXPECT_FALSE(ReplaceFileWhole(Path("gone/f"), "text", std::nullopt)) << "no folder for the file";
    EXPECT_TRUE(QFileInfo(Path("f")).isDir());
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("f")});
}

TEST_F(SafeFileTest, AFolderLockExcludesASecondLockerUntilItIsGone)
{
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("other")));
    {
        const FolderLock first(folder_.path(), milliseconds(0));
        ASSERT_TRUE(first.Locked());
        EXPECT_FALSE(FolderLock(folder_.path(), milliseconds(50)).Locked());
        EXPECT_TRUE(FolderLock(Path("other"), milliseconds(0)).Locked()) << "another folder is free";
    }
    EXPECT_TRUE(FolderLock(folder_.path(), milliseconds(0)).Locked());
    EXPECT_FALSE(FolderLock(Path("missing"), milliseconds(0)).Locked());
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("other")}) << "an unlocked folder holds no lock file";
}

TEST_F(SafeFileTest, LinksAreFollowedToTheFileTheyFinallyName)
{
    ASSERT_TRUE(QFile::link(QStringLiteral("b"), Path("a")));
    ASSERT_TRUE(QFile::link(QStringLiteral("sub/c"), Path("b")));
    ASSERT_TRUE(QFile::link(QStringLiteral("loop"), Path("loop")));
    Write(Path("plain"), "x");
    EXPECT_EQ(ResolveFileLinks(Path("a")), Path("sub/c")) << "relative links, to a file not there";
    EXPECT_EQ(ResolveFileLinks(Path("plain")), Path("plain"));
    EXPECT_EQ(ResolveFileLinks(Path("loop")), std::nullopt);
}

} // namespace
