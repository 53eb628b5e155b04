#include "settings/IniFile.h"
#include "settings/RulerSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QStringEncoder>

#include "support/IniFolder.h"
#include "support/IniLayouts.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

QByteArray Utf16(const QString &text, QStringConverter::Encoding encoding)
{
    return QStringEncoder(encoding, QStringConverter::Flag::WriteBom)(text);
}

// Section [Position] holding PositionX=5 after as many other lines as asked.
QByteArray PositionFile(int linesBefore, const QByteArray &lineBefore = "k=0")
{
    QByteArray text("[Position]\r\n");
    for (int i = 0; i < linesBefore; ++i)
        text += lineBefore + "\r\n";
    return text + "PositionX=5\r\n[Ontop]\r\nOntop=2\r\n";
}

class HostileIniTest : public IniFolderTest
{
protected:
    QString Sub(const char *name) const { return folder_.filePath(QString::fromLatin1(name)); }

    void MakeSubFolder() const { ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("sub"))); }

    void Link(const QString &target) const
    {
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(IniPath()).constData()),
                  0);
    }

    // A device like /dev/zero in the file's place; only root may make one, others link to i
    void MakeZeroDevice() const
    {
        if (::mknod(QFile::encodeName(IniPath()).constData(), S_IFCHR | 0600, makedev(1, 5)) != 0)
            Link(QStringLiteral("/dev/zero"));
    }

    static void WriteFile(const QString &path, const QByteArray &data)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(data), data.size());
    }

    static QByteArray ReadFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // What stands at a path, without following a link there, and a regular file's bytes.
    static QByteArray Describe(const QString &path)
    {
        struct stat info {
        };
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
            return "nothing";
        if (S_ISLNK(info.st_mode))
            return "link to " + QFile::encodeName(QFileInfo(path).symLinkTarget());
        if (S_ISREG(info.st_mode))
            return "file " + ReadFile(path);
        return "kind " + QByteArray::number(info.st_mode & S_IFMT);
    }

    // Every entry of the test folder and of sub/, which a failed save must leave as they were.
    QByteArray DescribeFolders() const
    {
        QByteArray all;
        for (const QString &folder : {folder_.path(), Sub("sub")})
            for (const QString &name :
                 QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
                all += name.toUtf8() + ": " + Describe(QDir(folder).filePath(name)) + "\n";
        return all;
    }

    // Saves PositionX as its own update; true when the save went through.
    bool SavePositionX(int value) const
    {
        IniFile ini(IniPath());
        ini.WriteInteger(QStringLiteral("Position"), QStringLiteral("PositionX"), value);
        try {
            ini.UpdateFile();
            return true;
        } catch (const IniFileError &error) {
            EXPECT_EQ(QString::fromStdString(error.what()),
                      QStringLiteral("Unable to write to ") + IniPath());
            return false;
        }
    }

    // Saves a key too large for a disk that takes files of 4 kB only, in a child process.
    void ExpectAFullDiskToFailTheSave() const
    {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Past 4 kB a write fails with EFBIG.
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            IniFile ini(IniPath());
            ini.WriteString(QStringLiteral("Position"), QStringLiteral("Big"), QString(10000, u'x'));
            try {
                ini.UpdateFile();
            } catch (const IniFileError &error) {
                ::_exit(QString::fromStdString(error.what()) ==
                                QStringLiteral("Unable to write to ") + IniPath()
                            ? 0
                            : 2);
            }
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the writer was killed";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save reported success, 2: another message";
    }
};

// Root's files stand in for another user's; nobody's is the other user.
constexpr uid_t kOtherUser = 65534;

struct HostileCase {
    const char *name;
    std::function<void()> make;
    int readX;                           // what PositionX reads, -1 for the default
    int savedX;                          // what the save writes
    std::optional<QByteArray> afterSave; // the bytes then read through Ruler.ini; nullopt: the save fails
};

TEST_F(HostileIniTest, EachHostileFileReadsSafelyAndASaveKeepsItOrReplacesItWhole)
{
    const QString comment = QStringLiteral("[Position]\r\nPositionX=5\r\n;caf\u00e9 \u20ac \U0001F600\r\n");
    const QString commentSaved =
        QStringLiteral("[Position]\r\nPositionX=7\r\n;caf\u00e9 \u20ac \U0001F600\r\n");
    const QByteArray nulFile = QByteArrayLiteral("[Position]\r\nA=\0\0\r\nPositionX=5\r\n\0=\0\r\n");
    QByteArray nulSaved(nulFile);
    nulSaved.replace("PositionX=5", "PositionX=7");
    const QByteArray longSection = PositionFile(16000, "someKeyInTheSection=12345");
    const QByteArray longSaved = QByteArray(longSection).replace("PositionX=5", "PositionX=7");
    const QByteArray limits("[Position]\r\nPositionX=-2147483648\r\nPositionY=2147483647\r\n");
    const QByteArray overCap = PositionFile(int(kMaxProfileFileSize / 5), "k=00");
    const QByteArray atCap = PositionFile(0) + QByteArray(kMaxProfileFileSize - PositionFile(0).size(), ';');

    const HostileCase cases[] = {
        {"UTF-8 mark", [&] { WriteIni("\xEF\xBB\xBF[Position]\r\nPositionX=5\r\n"); }, 5, 7,
         QByteArray("\xEF\xBB\xBF[Position]\r\nPositionX=7\r\n")},
        {"UTF-16 LE", [&] { WriteIni(Utf16(comment, QStringConverter::Utf16LE)); }, 5, 7,
         Utf16(commentSaved, QStringConverter::Utf16LE)},
        {"UTF-16 BE", [&] { WriteIni(Utf16(comment, QStringConverter::Utf16BE)); }, 5, 7,
         Utf16(commentSaved, QStringConverter::Utf16BE)},
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(IniPath()).constData(), 0600), 0); }, -1, 7,
         std::nullopt},
        {"device", [&] { MakeZeroDevice(); }, -1, 7, std::nullopt},
        {"folder", [&] { ASSERT_TRUE(QDir().mkdir(IniPath())); }, -1, 7, std::nullopt},
        {"dangling link",
         [&] {
             MakeSubFolder();
             Link(Sub("sub/missing.ini"));
         },
         -1, 7, QByteArray("[Position]\r\nPositionX=7\r\n")},
        {"link into a folder that is not there yet", [&] { Link(Sub("gone/deeper/missing.ini")); }, -1, 7,
         QByteArray("[Position]\r\nPositionX=7\r\n")},
        {"link into another folder",
         [&] {
             MakeSubFolder();
             WriteFile(Sub("sub/real.ini"), "[Position]\r\nPositionX=5\r\n");
             Link(QStringLiteral("sub/real.ini"));
         },
         5, 7, QByteArray("[Position]\r\nPositionX=7\r\n")},
        {"link loop", [&] { Link(IniPath()); }, -1, 7, std::nullopt},
        {"over the size limit", [&] { WriteIni(overCap); }, -1, 7, std::nullopt},
        {"at the size limit, growing past it", [&] { WriteIni(atCap); }, 5, 7000, std::nullopt},
        {"16,000 lines in one section", [&] { WriteIni(longSection); }, 5, 7, longSaved},
        {"NUL bytes", [&] { WriteIni(nulFile); }, 5, 7, nulSaved},
        {"integer limits", [&] { WriteIni(limits); }, INT_MIN, INT_MIN, limits},
    };
    ASSERT_GT(overCap.size(), kMaxProfileFileSize);
    ASSERT_EQ(atCap.size(), kMaxProfileFileSize);

    for (const HostileCase &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder_.path()));
        c.make();
        EXPECT_EQ(IniFile(IniPath()).ReadInteger(QStringLiteral("Position"), QStringLiteral("PositionX"), -1),
                  c.readX);
        const QByteArray before = DescribeFolders();
        const QByteArray iniKindBefore = Describe(IniPath()).left(4);

        EXPECT_EQ(SavePositionX(c.savedX), c.afterSave.has_value());
        if (c.afterSave) {
            EXPECT_TRUE(ReadFile(IniPath()) == *c.afterSave);
            EXPECT_EQ(Describe(IniPath()).left(4), iniKindBefore) << "a link stays a link";
            EXPECT_FALSE(DescribeFolders().contains(".tmp")) << DescribeFolders().left(200).toStdString();
        } else {
            EXPECT_TRUE(DescribeFolders() == before) << "a failed save changes nothing";
        }
    }
}

TEST_F(HostileIniTest, AFullDiskKeepsTheOldBytesAndRaisesTheWriteError)
{
    const QByteArray before = "[Position]\r\nPositionX=5\r\n";
    WriteIni(before);
    ExpectAFullDiskToFailTheSave();
    EXPECT_TRUE(ReadIni() == before) << "the old bytes survive";
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Ruler.ini")});
}

// A file rewritten in place, as in a folder its user cannot write, gets its old bytes back.
TEST_F(HostileIniTest, AFullDiskInAReadOnlyFolderPutsTheOldBytesBack)
{
    if (RunningAsRoot())
        GTEST_SKIP() << "root ignores permission bits; the unprivileged ctest entry runs this";
    const QByteArray before = "[Position]\r\nPositionX=5\r\n" + QByteArray(3000, ';') + "\r\n";
    WriteIni(before);
    ASSERT_TRUE(QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::ExeOwner));
    const auto writable = qScopeGuard([this] {
        QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    ExpectAFullDiskToFailTheSave();
    EXPECT_TRUE(ReadIni() == before) << "the old bytes are back";
    EXPECT_TRUE(SavePositionX(7)) << "the disk was the only obstacle";
}

// In a sticky folder anyone may write to, as /tmp is, a link is followed only when it is
// the running user's or the folder owner's: another user's link reads and saves nothing.
TEST_F(HostileIniTest, ALinkInASharedStickyFolderIsFollowedOnlyWhenItsOwnerIsTrusted)
{
    if (!RunningAsRoot())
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
        MakeSubFolder();
        WriteFile(Sub("sub/secret.ini"), secret);
        Link(Sub("sub/secret.ini"));
        ASSERT_EQ(::lchown(QFile::encodeName(IniPath()).constData(), c.linkOwner, c.linkOwner), 0);
        ASSERT_EQ(::chown(QFile::encodeName(folder_.path()).constData(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder_.path()).constData(), c.folderMode), 0);
        const QByteArray before = DescribeFolders();

        EXPECT_EQ(IniFile(IniPath()).ReadInteger(QStringLiteral("Position"), QStringLiteral("PositionX"), -1),
                  c.followed ? 5 : -1);
        EXPECT_EQ(SavePositionX(7), c.followed);
        if (c.followed)
            EXPECT_EQ(ReadFile(Sub("sub/secret.ini")), QByteArray("[Position]\r\nPositionX=7\r\n"));
        else
            EXPECT_TRUE(DescribeFolders() == before) << "the link's target is left as it was";
    }
}

// Holds an exclusive lock on a folder from another process until destroyed.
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

    bool Locked() const { return locked_; }

private:
    pid_t child_ = -1;
    bool locked_ = false;
};

TEST_F(HostileIniTest, AFolderLockedByAnotherProcessFailsTheSaveWithinTheTimeout)
{
    MakeSubFolder();
    WriteFile(Sub("sub/real.ini"), "[Position]\r\nPositionX=5\r\n");
    struct Case {
        const char *name;
        bool throughLink;
        QString lockedFolder;
    };
    const Case cases[] = {
        {"the file's folder", false, folder_.path()},
        {"a link's target folder", true, Sub("sub")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(IniPath());
        if (c.throughLink)
            Link(Sub("sub/real.ini"));
        const QByteArray before = ReadFile(IniPath());
        {
            const ForeignLock lock(c.lockedFolder);
            ASSERT_TRUE(lock.Locked());
            const auto start = Clock::now();
            EXPECT_FALSE(SavePositionX(7));
            const auto waited = Clock::now() - start;
            EXPECT_GE(waited, std::chrono::seconds(1)) << "a save waits for the lock a while";
            EXPECT_LT(waited, std::chrono::seconds(10)) << "but not for ever";
            EXPECT_EQ(ReadFile(IniPath()), before);
        }
        EXPECT_TRUE(SavePositionX(7)) << "the lock was the only obstacle";
    }
}

TEST_F(HostileIniTest, TwoCopiesSavingAtOnceLeaveOneCopysWholeState)
{
    const RulerModel mine = SavedState{1, 1, 1, Orientation::Horizontal, Unit::Pixels, 1, 1}.Model();
    const RulerModel theirs = SavedState{2, 2, 2, Orientation::Vertical, Unit::Millimetres, 2, 2}.Model();
    for (int round = 0; round < 10; ++round) {
        QFile::remove(IniPath());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            IniFile ini(IniPath());
            for (int i = 0; i < 5; ++i)
                SaveRulerStateAtShutdown(ini, theirs);
            ::_exit(0);
        }
        IniFile ini(IniPath());
        for (int i = 0; i < 5; ++i)
            SaveRulerStateAtExit(ini, mine);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        const SavedState s = SavedState::Of(LoadRulerModel(IniFile(IniPath()), QRect(0, 0, 1024, 768)));
        const int x = s.positionX;
        EXPECT_TRUE(x == 1 || x == 2);
        for (const int value : {s.positionY, s.onTop, static_cast<int>(s.orientation), s.width, s.height})
            EXPECT_EQ(value, x) << "round " << round;
        EXPECT_EQ(s.unit, Unit{x + 2}) << "round " << round;
    }
}

TEST_F(HostileIniTest, AnUpdateAppliesItsKeysToTheFileAsItIsNow)
{
    WriteIni("[A]\r\nx=1\r\n");
    IniFile ini(IniPath());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("x"), 0), 1);
    ini.WriteInteger(QStringLiteral("A"), QStringLiteral("y"), 2);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("y"), 0), 2) << "reads see kept writes";
    EXPECT_EQ(ReadIni(), QByteArray("[A]\r\nx=1\r\n")) << "nothing is written before the update";

    WriteIni("[B]\r\nz=3\r\n[A]\r\nx=9\r\n");
    ini.UpdateFile();
    EXPECT_EQ(ReadIni(), QByteArray("[B]\r\nz=3\r\n[A]\r\nx=9\r\ny=2\r\n"));
}

} // namespace
