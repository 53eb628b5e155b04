#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// Reading and replacing a settings file so that neither a hostile file in its place nor
// a failure half-way can lose its bytes. The POSIX build hardens each step against races
// (platform/posix); the portable one does the same in plain Qt (platform/portable).

// What a replacement keeps of the file it replaces: its permission bits as a Unix mode
// numbers them (07777, of which Qt's permissions know the 0777), its owner and its group.
struct FileKeep {
    uint mode;
    uint owner;
    uint group;
};

// What reading a file found. Anything but a regular file of at most the given size is
// Unreadable: a FIFO, a device or a folder in its place, a file too large, a read error.
struct FileRead {
    enum class State { Missing, Read, Unreadable };
    State state = State::Missing;
    QByteArray data;
    std::optional<FileKeep> keep; // when Read
};

// Reads a whole regular file of at most maxSize bytes, through the links ResolveFileLinks
// follows; one it will not follow makes the file Unreadable. The POSIX build opens nothing
// but a regular file, so not even a FIFO swapped in after the check can block the read.
FileRead readRegularFile(const QString &path, qint64 maxSize);

// Whether the running user may write to the file; a replacement would slip past a
// read-only file, so the caller asks first.
bool fileWritable(const QString &path);

// Follows the symbolic links of the path's last part to the file they finally name,
// which need not exist; nullopt for a loop of links or a link that cannot be read.
// The POSIX build also keeps the kernel's protected_symlinks rule: a link in a sticky
// folder anyone may write to is followed only when the running user or the folder's
// owner owns it; for any other, nullopt.
std::optional<QString> resolveFileLinks(const QString &path);

// An exclusive lock on a folder, waited for until the timeout, released when destroyed.
// Running copies that lock the same folder take turns. The POSIX build locks the folder
// itself and leaves no file behind; the portable one holds a lock file in it.
class FolderLock
{
public:
    FolderLock(const QString &folder, std::chrono::milliseconds timeout);
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    bool locked() const { return held_ != nullptr; }

private:
    struct Held; // what the platform holds the lock by
    std::unique_ptr<Held> held_;
};

// Replaces the file with data through a sibling file that is written, synced and renamed
// over it, so the old bytes stay unless the new ones are all on disk. The new file keeps
// the given permission bits, and the owner and group where the running user may give
// them, or gets the usual ones for a new file.
// Where the folder may hold no sibling but the file, never a link, opens for writing, the
// POSIX build rewrites the file in place, syncs and reads it back, and writes its old
// bytes back at any failure; the portable one fails.
// Returns false on any failure, leaving the old file and no sibling behind.
bool replaceFileWhole(const QString &path, const QByteArray &data, std::optional<FileKeep> keep);
