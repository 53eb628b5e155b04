#pragma once

#include "platform/SafeFile.h"
#include "settings/IniProfile.h"

#include <QString>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

// How long a save waits for another running copy's lock on the file's folder.
constexpr std::chrono::seconds kIniLockTimeout(2);

// Raised when a key cannot be written; the message names the file.
class IniFileError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A profile file in the INI format, read once, at the first read. Writes are kept in
// the object, and reads see them, until UpdateFile writes them all to the file in one
// locked read-modify-write: a failed update leaves the file as it was, and two running
// copies never lose each other's keys. Only a regular file is read or replaced.
// Section and key names match without regard to case; the first of duplicates wins. A
// file named by a relative path reads as missing and is never written.
class IniFile
{
public:
    // A file that does not exist yet reads, and is first written, as the file `startFrom`
    // (when given) stands.
    explicit IniFile(QString fileName, QString startFrom = QString());

    QString readString(const QString &section, const QString &key, const QString &def) const;
    int readInteger(const QString &section, const QString &key, int def) const;
    bool hasKey(const QString &section, const QString &key) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);

    // Writes the kept keys, in the order they were written, into the file as it is now,
    // creating its folder if needed; raises IniFileError when that cannot be done whole.
    void updateFile();

private:
    struct Entry {
        QString section;
        QString key;
        QString value;
    };

    // Whether fileName_ names a file anywhere: an absolute path.
    bool named() const;
    const IniProfile &profile() const;
    // The file's bytes as read, or those of startFrom_ while the file does not exist.
    QByteArray startingBytes(const FileRead &file) const;
    // What reports a save that failed.
    QString writeError() const;
    [[noreturn]] void failWrite() const;

    QString fileName_;
    QString startFrom_;
    mutable std::optional<IniProfile> profile_;
    std::vector<Entry> pending_;
};

// The profile's integer rule: decimal with an optional sign, or hexadecimal after "$"
// or "0x"; nullopt for any other text, which then reads as the key's default.
std::optional<int> parseProfileInteger(const QString &text);

// The longest value a read returns, as the profile functions cut it.
constexpr int kMaxProfileValueLength = 1023;

// A larger file is taken as unreadable: it reads as no file and is never rewritten.
constexpr qint64 kMaxProfileFileSize = 16 * 1024 * 1024;
