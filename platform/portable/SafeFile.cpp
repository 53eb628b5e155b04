// The settings file's reads, replacement and lock in plain Qt: the promises of the POSIX
// build, without its guards against a file swapped between a check and an open. This
// build ends at no signal of its own, so QSaveFile's sibling is not recorded for an
// ending to remove.
#include "platform/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QThread>

#include <utility>

namespace {

constexpr int kMaxLinkHops = 40;
constexpr std::chrono::milliseconds kLockRetry(10);

// Qt's permission flags and the mode bits they stand for.
constexpr std::pair<QFileDevice::Permission, uint> kModeBits[] = {
    {QFileDevice::ReadOwner, 0400}, {QFileDevice::WriteOwner, 0200}, {QFileDevice::ExeOwner, 0100},
    {QFileDevice::ReadGroup, 0040}, {QFileDevice::WriteGroup, 0020}, {QFileDevice::ExeGroup, 0010},
    {QFileDevice::ReadOther, 0004}, {QFileDevice::WriteOther, 0002}, {QFileDevice::ExeOther, 0001},
};

uint modeOf(QFileDevice::Permissions permissions)
{
    uint mode = 0;
    for (const auto &[permission, bit] : kModeBits)
        if (permissions.testFlag(permission))
            mode |= bit;
    return mode;
}

QFileDevice::Permissions permissionsOf(uint mode)
{
    QFileDevice::Permissions permissions;
    for (const auto &[permission, bit] : kModeBits)
        if (mode & bit)
            permissions |= permission;
    return permissions;
}

FileRead unreadable()
{
    return {FileRead::State::Unreadable, {}, std::nullopt};
}

} // namespace

FileRead readRegularFile(const QString &path, qint64 maxSize)
{
    const std::optional<QString> target = resolveFileLinks(path);
    if (!target)
        return unreadable();
    const QFileInfo info(*target);
    if (!info.exists())
        return {FileRead::State::Missing, {}, std::nullopt};
    // Only a regular file is opened: a FIFO or a device in its place would block or never end.
    if (!info.isFile() || info.size() > maxSize)
        return unreadable();
    QFile file(*target);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return unreadable();
    // A byte more than the limit tells a file that has grown past it since the check.
    QByteArray data = file.read(maxSize + 1);
    if (file.error() != QFileDevice::NoError || data.size() > maxSize)
        return unreadable();
    return {FileRead::State::Read, std::move(data),
            FileKeep{modeOf(info.permissions()), info.ownerId(), info.groupId()}};
}

bool fileWritable(const QString &path)
{
    return QFileInfo(path).isWritable();
}

std::optional<QString> resolveFileLinks(const QString &path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        const QFileInfo link(current);
        if (!link.isSymbolicLink())
            return current;
        current = link.symLinkTarget();
        if (current.isEmpty())
            return std::nullopt;
    }
    return std::nullopt;
}

// A lock file in the folder. Unlocking removes it, but a copy that ends without unlocking
// (killed, or crashed) leaves it behind; the next copy takes it over once that copy's
// process is gone.
struct FolderLock::Held {
    explicit Held(const QString &folder) : file(QDir(folder).filePath(QStringLiteral("lintro-ruler.lock"))) {}
    QLockFile file;
};

// Tried every few milliseconds, as QLockFile's own wait backs off to seconds and would
// rarely find the lock free while another copy saves again and again.
FolderLock::FolderLock(const QString &folder, std::chrono::milliseconds timeout)
{
    auto held = std::make_unique<Held>(folder);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!held->file.tryLock(0)) {
        if (held->file.error() != QLockFile::LockFailedError || std::chrono::steady_clock::now() >= deadline)
            return;
        QThread::msleep(static_cast<unsigned long>(kLockRetry.count()));
    }
    held_ = std::move(held);
}

FolderLock::~FolderLock() = default;

bool replaceFileWhole(const QString &path, const QByteArray &data, std::optional<FileKeep> keep)
{
    // QSaveFile writes a sibling, syncs it and renames it over the file at the commit, and
    // removes it when there is no commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Qt gives a file to no other owner: the new one is the running user's.
    if (keep && !file.setPermissions(permissionsOf(keep->mode)))
        return false;
    // The commit would rename even over a failed flush of the last buffered bytes.
    return file.write(data) == data.size() && file.flush() && file.commit();
}
