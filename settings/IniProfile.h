#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// How a profile file's bytes map to text; a save writes the text back the same way.
enum class ProfileEncoding {
    Bytes,   // 8-bit text, one character per byte, so every byte survives a rewrite
    Utf8Bom, // the same after a UTF-8 byte-order mark, which is kept
    Utf16LE, // UTF-16 after its byte-order mark
    Utf16BE,
};

// The text of an INI file in memory: its lines and where sections and keys stand.
// Section and key names match without regard to case; the first of duplicates wins.
// Every lookup and write is one pass over the lines, so work grows linearly with the file.
class IniProfile
{
public:
    IniProfile() = default;

    static IniProfile fromBytes(const QByteArray &data);
    QByteArray toBytes() const;

    ProfileEncoding encoding() const { return encoding_; }

    // The key's value with surrounding blanks removed, or nullopt when the key is missing.
    std::optional<QString> read(const QString &section, const QString &key) const;

    // Replaces the key's value in place, or appends the key to its section, or appends
    // the section to the file.
    void write(const QString &section, const QString &key, const QString &value);

private:
    struct Section {
        qsizetype header; // the section line, or -1 when the section is missing
        qsizetype end;    // one past the section's last line
    };
    Section findSection(const QString &name) const;
    qsizetype findKey(Section section, const QString &key) const;

    QStringList lines_;
    ProfileEncoding encoding_ = ProfileEncoding::Bytes;
};
