#include "platform/SafeFile.h"

#include "platform/RunningSave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace {

constexpr int kMaxLinkHops = 40;
constexpr qsizetype kReadChunk = 64 * 1024;
constexpr qsizetype kMaxWriteChunk = 1 << 30;
constexpr std::chrono::milliseconds kLockRetry(10);

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

// Closes the descriptor when the scope ends.
class FdCloser
{
public:
    explicit FdCloser(int fd) : fd_(fd) {}
    ~FdCloser()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FdCloser(const FdCloser &) = delete;
    FdCloser &operator=(const FdCloser &) = delete;

private:
    int fd_;
};

// Reads to the end of the file, giving up once it holds more than maxSize bytes.
std::optional<QByteArray> readAll(int fd, qint64 maxSize, qint64 sizeHint)
{
    QByteArray data;
    data.reserve(static_cast<qsizetype>(std::min(sizeHint, maxSize) + 1));
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return data;
        data.append(chunk, got);
        if (data.size() > maxSize)
            return std::nullopt;
    }
}

bool writeAll(int fd, const QByteArray &data)
{
    const char *next = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t put = ::write(fd, next, static_cast<size_t>(std::min(left, kMaxWriteChunk)));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        next += put;
        left -= put;
    }
    return true;
}

// A new sibling of the path with a name of its own, opened for writing, or -1.
int createSibling(const QString &path, QString &siblingPath)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        siblingPath =
            path + QStringLiteral(".tmp-") + QString::number(QRandomGenerator::global()->generate(), 16);
        const QByteArray native = nativePath(siblingPath);
        SiblingStep step;
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            step.made(native);
            return fd;
        }
        if (errno != EEXIST)
            return -1;
    }
    return -1;
}

// Fills the sibling, gives it the mode, and has every byte on disk before it is closed.
// Gives the new file the old one's owner, group and permission bits. Only root may give
// a file to another user; anyone else stays the owner of what they write.
bool applyKeep(int fd, const std::optional<FileKeep> &keep)
{
    if (!keep)
        return true;
    static_cast<void>(::fchown(fd, keep->owner, keep->group));
    return ::fchmod(fd, keep->mode) == 0;
}

bool fillSibling(int fd, const QByteArray &data, const std::optional<FileKeep> &keep)
{
    const bool filled = applyKeep(fd, keep) && writeAll(fd, data) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    return filled && closed;
}

// Renames the filled sibling over the file, or removes it, as one step an ending cannot cut.
bool putInPlace(const QByteArray &sibling, const QByteArray &path, bool filled)
{
    SiblingStep step;
    const bool placed = filled && ::rename(sibling.constData(), path.constData()) == 0;
    if (!placed)
        ::unlink(sibling.constData());
    step.gone(placed);
    return placed;
}

// Best effort: the rename is done, so a failure here changes nothing the user sees.
void syncFolder(const QString &folder)
{
    const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    static_cast<void>(::fsync(fd));
    ::close(fd);
}

// The kernel's protected_symlinks rule: in a sticky folder anyone may write to, as /tmp
// is, a link is followed only when it is the running user's or the folder owner's.
bool mayFollowLink(const struct stat &link, const QString &folder)
{
    struct stat info {
    };
    if (::stat(nativePath(folder).constData(), &info) != 0)
        return false;
    const bool shared = (info.st_mode & S_ISVTX) && (info.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == info.st_uid;
}

// The errors of a folder that may hold no new file, though a file in it may be writable.
bool folderRefusesNewFiles(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// Writes the whole text from the start of the file, cuts it there and reads it back.
bool overwriteAndCheck(int fd, const QByteArray &data)
{
    if (::lseek(fd, 0, SEEK_SET) != 0 || !writeAll(fd, data) || ::ftruncate(fd, data.size()) != 0 ||
        ::fsync(fd) != 0 || ::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    const std::optional<QByteArray> back = readAll(fd, data.size(), data.size());
    return back && *back == data;
}

// Rewrites a regular file where it stands, for a folder that refuses the sibling: the old
// bytes are held in memory and written back if the new ones cannot all be put in place.
// One step an ending cannot cut, so the file is never left half-written by it.
bool rewriteInPlace(const QString &path, const QByteArray &data)
{
    SiblingStep step;
    const int fd =
        ::open(nativePath(path).constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const FdCloser closer(fd);
    struct stat info {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    const std::optional<QByteArray> old = readAll(fd, info.st_size, info.st_size);
    if (!old)
        return false;
    if (overwriteAndCheck(fd, data)) {
        step.gone(true);
        return true;
    }
    static_cast<void>(overwriteAndCheck(fd, *old));
    return false;
}

} // namespace

FileRead readRegularFile(const QString &path, qint64 maxSize)
{
    // Links are followed here, under the rule of ResolveFileLinks, and never by the open.
    const std::optional<QString> target = resolveFileLinks(path);
    if (!target)
        return {FileRead::State::Unreadable, {}, std::nullopt};
    const QByteArray native = nativePath(*target);
    struct stat info {
    };
    // An lstat first, so that a FIFO or a device is never opened at all.
    if (::lstat(native.constData(), &info) != 0)
        return {errno == ENOENT ? FileRead::State::Missing : FileRead::State::Unreadable, {}, std::nullopt};
    if (!S_ISREG(info.st_mode))
        return {FileRead::State::Unreadable, {}, std::nullopt};
    const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {errno == ENOENT ? FileRead::State::Missing : FileRead::State::Unreadable, {}, std::nullopt};
    const FdCloser closer(fd);
    // The name may have been swapped for something else between the stat and the open.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxSize)
        return {FileRead::State::Unreadable, {}, std::nullopt};
    std::optional<QByteArray> data = readAll(fd, maxSize, info.st_size);
    if (!data)
        return {FileRead::State::Unreadable, {}, std::nullopt};
    return {FileRead::State::Read, std::move(*data),
            FileKeep{static_cast<uint>(info.st_mode & 07777), info.st_uid, info.st_gid}};
}

bool fileWritable(const QString &path)
{
    return ::access(nativePath(path).constData(), W_OK) == 0;
}

std::optional<QString> resolveFileLinks(const QString &path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        const QByteArray native = nativePath(current);
        struct stat info {
        };
        if (::lstat(native.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        if (!mayFollowLink(info, QFileInfo(current).path()))
            return std::nullopt;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(native.constData(), target, sizeof target);
        if (length <= 0 || length == static_cast<ssize_t>(sizeof target))
            return std::nullopt;
        current = QDir(QFileInfo(current).path()).filePath(QFile::decodeName(QByteArray(target, length)));
    }
    return std::nullopt;
}

// The folder's descriptor, whose flock goes with it when it is closed.
struct FolderLock::Held {
    explicit Held(int folderFd) : closer(folderFd) {}
    const FdCloser closer;
};

FolderLock::FolderLock(const QString &folder, std::chrono::milliseconds timeout)
{
    const int fd = ::open(nativePath(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            held_ = std::make_unique<Held>(fd);
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline)
            break;
        QThread::msleep(static_cast<unsigned long>(kLockRetry.count()));
    }
    ::close(fd);
}

FolderLock::~FolderLock() = default;

bool replaceFileWhole(const QString &path, const QByteArray &data, std::optional<FileKeep> keep)
{
    QString siblingPath;
    const int fd = createSibling(path, siblingPath);
    if (fd < 0)
        return folderRefusesNewFiles(errno) && rewriteInPlace(path, data);
    if (!putInPlace(nativePath(siblingPath), nativePath(path), fillSibling(fd, data, keep)))
        return false;
    syncFolder(QFileInfo(path).path());
    return true;
}
