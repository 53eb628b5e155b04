#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

// Raised when a key cannot be written; the message names the file.
class EIniFileException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A profile file in the INI format. Every read opens the file afresh; every write is
// one locked read-modify-write that replaces the file as a whole, so a failed write
// leaves it as it was and two running copies never lose each other's keys.
// Section and key names match without regard to case; the first of duplicates wins.
class TIniFile
{
public:
    explicit TIniFile(QString fileName);

    const QString &FileName() const { return fileName_; }

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    bool ReadBool(const QString &section, const QString &key, bool def) const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);

private:
    [[noreturn]] void FailWrite() const;

    QString fileName_;
};

// The profile's integer rule: decimal with an optional sign, or hexadecimal after "$"
// or "0x"; nullopt for any other text, which then reads as the key's default.
std::optional<int> ParseProfileInteger(const QString &text);

// The longest value a read returns, as the profile functions cut it.
constexpr int kMaxProfileValueLength = 1023;
