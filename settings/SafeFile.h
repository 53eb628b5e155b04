#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

#include <chrono>
#include <optional>

// What reading a file found. Anything but a regular file of at most the given size is
// Unreadable: a FIFO, a device or a folder in its place, a file too large, a read error.
// What a replacement keeps of the file it replaces.
struct FileKeep {
    mode_t mode; // the permission bits
    uid_t owner;
    gid_t group;
};

struct FileRead {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    QByteArray data;
    std::optional<FileKeep> keep; // when Read
};

// Reads a whole regular file without ever blocking on the open, and at most maxSize bytes.
// A link ResolveFileLinks will not follow makes the file Unreadable.
FileRead ReadRegularFile(const QString &path, qint64 maxSize);

// Follows the symbolic links of the path's last part to the file they finally name,
// which need not exist; nullopt for a loop of links or a link that cannot be read.
// As the kernel's protected_symlinks rule does, a link in a sticky folder anyone may
// write to is followed only when the running user or the folder's owner owns it; for
// any other, nullopt.
std::optional<QString> ResolveFileLinks(const QString &path);

// An exclusive flock on a folder, waited for until the timeout, released when destroyed.
// Running copies that lock the same folder take turns; the lock leaves no file behind.
class FolderLock
{
public:
    FolderLock(const QString &folder, std::chrono::milliseconds timeout);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    bool Locked() const { return locked_; }

private:
    int fd_;
    bool locked_ = false;
};

// Replaces the file with data through a sibling file that is written, checked, synced
// and renamed over it, so the old bytes stay unless the new ones are all on disk.
// The new file keeps the given permission bits, and the owner and group where the
// running user may give them (root), or gets the usual ones for a new file.
// Where the folder may hold no sibling but the file, never a link, opens for writing,
// the file is rewritten in place, synced and read back, and its old bytes are written
// back at any failure.
// Returns false on any failure, leaving the old file and no sibling behind.
bool ReplaceFileWhole(const QString &path, const QByteArray &data, std::optional<FileKeep> keep);
