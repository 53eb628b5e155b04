// What only the POSIX build promises: nothing but a regular file is ever opened, the file
// is rewritten in place where its folder refuses a sibling, links follow the kernel's
// protected_symlinks rule, the owner, group and every mode bit are kept, and the lock is
// a flock on the folder.
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include "support/HostileIni.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

namespace {

// Root's files stand in for another user's; nobody's is the other user.
constexpr uid_t kOtherUser = 65534;

class PosixIniTest : public HostileIniTest
{
protected:
    // A device like /dev/zero in the file's place; only root may make one, others link to it.
    void makeZeroDevice() const
    {
        if (::mknod(QFile::encodeName(iniPath()).constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
            link(QStringLiteral("/dev/zero"));
    }

    void makeReadOnlyFolder() const
    {
        ASSERT_TRUE(QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::ExeOwner));
    }
    void makeWritableFolder() const
    {
        QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    static struct stat stat(const QString &path)
    {
        struct stat info {
        };
        EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        return info;
    }
};

TEST_F(PosixIniTest, AFifoOrADeviceInTheFilesPlaceIsNeverOpened)
{
    expectEachCase({
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(iniPath()).constData(), 0600), 0); }, -1, 7,
         std::nullopt},
        {"device", [&] { makeZeroDevice(); }, -1, 7, std::nullopt},
    });
}

// A file rewritten in place, as in a folder its user cannot write, gets its old bytes back.
TEST_F(PosixIniTest, AFullDiskInAReadOnlyFolderPutsTheOldBytesBack)
{
    if (runningAsRoot())
        GTEST_SKIP() << "root ignores permission bits; the unprivileged ctest entry runs this";
    const QByteArray before = "[Position]\r\nPositionX=5\r\n" + QByteArray(3000, ';') + "\r\n";
    writeIni(before);
    makeReadOnlyFolder();
    const auto writable = qScopeGuard([this] { makeWritableFolder(); });
    expectAFullDiskToFailTheSave();
    EXPECT_TRUE(readIni() == before) << "the old bytes are back";
    EXPECT_TRUE(savePositionX(7)) << "the disk was the only obstacle";
}

// The folder refuses the sibling a replacement needs, so the file is rewritten where it is.
TEST_F(PosixIniTest, ReadOnlyFolderKeepsAWritableFileRewrittenInPlace)
{
    if (runningAsRoot())
        GTEST_SKIP() << "root ignores permission bits; the unprivileged ctest entry runs this";
    writeIni("[Position]\r\nPositionX=100\r\n");
    const QFile::Permissions mode = QFile::permissions(iniPath()) | QFile::ReadOther;
    ASSERT_TRUE(QFile::setPermissions(iniPath(), mode));
    makeReadOnlyFolder();
    const auto writable = qScopeGuard([this] { makeWritableFolder(); });
    ASSERT_TRUE(savePositionX(2));
    EXPECT_EQ(readIni(), QByteArray("[Position]\r\nPositionX=2\r\n"))
        << "a shorter text leaves nothing of the old one";
    IniFile ini(iniPath());
    ini.writeInteger(QStringLiteral("B"), QStringLiteral("y"), 3);
    ini.updateFile();
    EXPECT_EQ(readIni(), QByteArray("[Position]\r\nPositionX=2\r\n[B]\r\ny=3\r\n"));
    EXPECT_EQ(QFile::permissions(iniPath()), mode);
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{QStringLiteral("Ruler.ini")});
}

// Only root may give a file away, and only a mode keeps the set-user, set-group and
// sticky bits that Qt's permissions know nothing of.
TEST_F(PosixIniTest, ASaveByRootKeepsTheOwnerTheGroupAndEveryModeBit)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "only root may give a file to another user";
    writeIni("[Position]\r\nPositionX=5\r\n");
    const QByteArray native = QFile::encodeName(iniPath());
    ASSERT_EQ(::chown(native.constData(), kOtherUser, kOtherUser), 0);
    ASSERT_EQ(::chmod(native.constData(), 02640), 0);
    ASSERT_TRUE(savePositionX(7));
    EXPECT_EQ(readIni(), QByteArray("[Position]\r\nPositionX=7\r\n"));
    const struct stat info = stat(iniPath());
    EXPECT_EQ(info.st_uid, kOtherUser);
    EXPECT_EQ(info.st_gid, kOtherUser);
    EXPECT_EQ(info.st_mode & 07777, 02640u);
}

// In a sticky folder anyone may write to, as /tmp is, a link is followed only when it is
// the running user's or the folder owner's: another user's link reads and saves nothing.
TEST_F(PosixIniTest, ALinkInASharedStickyFolderIsFollowedOnlyWhenItsOwnerIsTrusted)
{
    if (!runningAsRoot())
        GTEST_SKIP() << "only root may give a link to another user";
    struct Case {
        const char *name;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a shared sticky folder", 01777, 0, kOtherUser, false},
        {"the running user's link there", 01777, kOtherUser, 0, true},
        {"the folder owner's link there", 01777, kOtherUser, kOtherUser, true},
        {"another user's link in a shared folder without the sticky bit", 0777, 0, kOtherUser, true},
        {"another user's link in a sticky folder only its owner writes", 01755, 0, kOtherUser, true},
    };
    const QByteArray secret = "[Position]\r\nPositionX=5\r\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder_.path()));
        makeSubFolder();
        writeFile(sub("sub/secret.ini"), secret);
        link(sub("sub/secret.ini"));
        ASSERT_EQ(::lchown(QFile::encodeName(iniPath()).constData(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(::chown(QFile::encodeName(folder_.path()).constData(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder_.path()).constData(), c.folderMode), 0);
        const QByteArray before = describeFolders();

        EXPECT_EQ(IniFile(iniPath()).readInteger(QStringLiteral("Position"), QStringLiteral("PositionX"), -1),
                  c.followed ? 5 : -1);
        EXPECT_EQ(savePositionX(7), c.followed);
        if (c.followed)
            EXPECT_EQ(readFile(sub("sub/secret.ini")), QByteArray("[Position]\r\nPositionX=7\r\n"));
        else
            EXPECT_TRUE(describeFolders() == before) << "the link's target is left as it was";
    }
}

// Holds an exclusive flock on a folder from another process until destroyed.
class ForeignLock
{
public:
    explicit ForeignLock(const QString &folder)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
            const char ok = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? '1' : '0';
            static_cast<void>(::write(ready[1], &ok, 1));
            ::sleep(60);
            ::_exit(0);
        }
        ::close(ready[1]);
        char ok = '0';
        locked_ = child_ > 0 && ::read(ready[0], &ok, 1) == 1 && ok == '1';
        ::close(ready[0]);
    }
    ~ForeignLock()
    {
        if (child_ <= 0)
            return;
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    ForeignLock(const ForeignLock &) = delete;
    ForeignLock &operator=(const ForeignLock &) = delete;

    bool locked() const { return locked_; }

private:
    pid_t child_ = -1;
    bool locked_ = false;
};

TEST_F(PosixIniTest, AFolderFlockedByAnotherProcessFailsTheSaveWithinTheTimeout)
{
    expectALockedFolderToFailTheSave(
        [](const QString &folder) { return std::make_unique<ForeignLock>(folder); });
}

} // namespace
