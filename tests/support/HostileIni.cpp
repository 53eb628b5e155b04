/*
 * Puts awkward things in Ruler.ini's place and checks that a save either succeeds whole or leaves
 * the folder as it was. expectEachCase rebuilds the folder, reads PositionX, and compares
 * descriptions of the folder taken around a save. Those descriptions come from describe(), which
 * looks at links themselves rather than their targets. The full-disk check runs in a child
 * process, so its file size limit does not touch the test program.
 */
#include "support/HostileIni.h"

#include "settings/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// positionFile(2) gives [Position], two lines of k=0, PositionX=5 and then [Ontop] with Ontop=2,
// so a reader must get past the filler to find the key.
QByteArray positionFile(int linesBefore, const QByteArray &lineBefore)
{
    QByteArray text("[Position]\r\n");
    for (int i = 0; i < linesBefore; ++i)
        text += lineBefore + "\r\n";
    return text + "PositionX=5\r\n[Ontop]\r\nOntop=2\r\n";
}

void HostileIniTest::makeSubFolder() const
{
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("sub")));
}

void HostileIniTest::link(const QString &target) const
{
    // symlink fails where the path already exists, so Ruler.ini must be gone before this call.
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(iniPath()).constData()), 0);
}

void HostileIniTest::writeFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(data), data.size());
}

QByteArray HostileIniTest::readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray HostileIniTest::describe(const QString &path)
{
    struct stat info {
    };
    // lstat does not follow a link, so even a dangling one is described as a link. Contents are
    // read for regular files alone, since opening a pipe could block.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return "nothing";
    if (S_ISLNK(info.st_mode))
        return "link to " + QFile::encodeName(QFileInfo(path).symLinkTarget());
    if (S_ISREG(info.st_mode))
        return "file " + readFile(path);
    return "kind " + QByteArray::number(info.st_mode & S_IFMT);
}

QByteArray HostileIniTest::describeFolders() const
{
    QByteArray all;
    // A missing sub folder simply adds no entries. The System filter also lists pipes and dangling
    // links, which would otherwise go unnoticed.
    for (const QString &folder : {folder_.path(), sub("sub")})
        for (const QString &name :
             QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
            all += name.toUtf8() + ": " + describe(QDir(folder).filePath(name)) + "\n";
    return all;
}

bool HostileIniTest::savePositionX(int value) const
{
    IniFile ini(iniPath());
    ini.writeInteger(QStringLiteral("Position"), QStringLiteral("PositionX"), value);
    try {
        ini.updateFile();
        return true;
    } catch (const IniFileError &error) {
        // A failed save must also name the file in its message; any other text fails the test even
        // where failure was expected.
        EXPECT_EQ(QString::fromStdString(error.what()), QStringLiteral("Unable to write to ") + iniPath());
        return false;
    }
}

void HostileIniTest::expectAFullDiskToFailTheSave() const
{
    // The child leaves through _exit, which skips destructors and exit handlers, so it neither
    // cleans up the parent's folder nor reports test results of its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Past 4 kB a write fails with EFBIG.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        IniFile ini(iniPath());
        // Ten thousand characters cannot fit in 4096 bytes. With SIGXFSZ ignored, the write
        // returns an error instead of killing the child.
        ini.writeString(QStringLiteral("Position"), QStringLiteral("Big"), QString(10000, u'x'));
        try {
            ini.updateFile();
        } catch (const IniFileError &error) {
            ::_exit(QString::fromStdString(error.what()) == QStringLiteral("Unable to write to ") + iniPath()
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

void HostileIniTest::expectEachCase(const std::vector<HostileCase> &cases)
{
    for (const HostileCase &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder_.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder_.path()));
        c.make();
        EXPECT_EQ(IniFile(iniPath()).readInteger(QStringLiteral("Position"), QStringLiteral("PositionX"), -1),
                  c.readX);
        const QByteArray before = describeFolders();
        // Four letters tell the kinds apart: file, link, kind or noth.
        const QByteArray iniKindBefore = describe(iniPath()).left(4);

        // Whether the save should succeed is read from afterSave: bytes mean yes, nullopt means
        // no.
        EXPECT_EQ(savePositionX(c.savedX), c.afterSave.has_value());
        if (c.afterSave) {
            EXPECT_TRUE(readFile(iniPath()) == *c.afterSave);
            EXPECT_EQ(describe(iniPath()).left(4), iniKindBefore) << "a link stays a link";
            // A sibling is named after the file it replaces; a lock file ends in .lock.
            const QByteArray after = describeFolders();
            EXPECT_FALSE(after.contains(".ini.") || after.contains(".lock")) << after.left(200).toStdString();
        } else {
            EXPECT_TRUE(describeFolders() == before) << "a failed save changes nothing";
        }
    }
}
