/*
 * Serves reads from one cached parse of the file and gathers writes in pending_ until updateFile
 * puts them on disk. Both the cache and a save begin with startingBytes and replay pending_ over
 * it, so reads see unsaved keys and a save changes the text the file holds by then. Integers go
 * through parseProfileInteger, whose nullopt becomes the caller's default. A save that fails
 * leaves through failWrite as an exception with pending_ intact, so updateFile can be called
 * again.
 */
#include "settings/IniFile.h"

#include "platform/RunningSave.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>

namespace {

// The file as it stands, if it may be rewritten: never one that was not read whole.
std::optional<FileRead> readForRewrite(const QString &path)
{
    FileRead file = readRegularFile(path, kMaxProfileFileSize);
    if (file.state == FileRead::State::Unreadable)
        return std::nullopt;
    // A rename would slip past a read-only file: refuse as a write to it would.
    if (file.state == FileRead::State::Read && !fileWritable(path))
        return std::nullopt;
    return file;
}

int hexDigitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Takes up to 32 bits as a bit pattern: "FFFFFFFF" gives -1, while "100000000" and empty text give
// nullopt.
std::optional<int> parseHex(const QString &digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : digits) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

std::optional<int> parseDecimal(const QString &text)
{
    qsizetype i = 0;
    const bool negative = !text.isEmpty() && text[0] == '-';
    if (!text.isEmpty() && (text[0] == '-' || text[0] == '+'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - '0');
        // One past the largest int is let through because "-2147483648" needs it; without a minus,
        // the test after the loop refuses it.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

std::optional<int> parseProfileInteger(const QString &text)
{
    QString s = text;
    // Brings both hexadecimal prefixes to one form: "0x1F" becomes "$1F" and reads as 31. A bare
    // "0x" stays as it is and fails as decimal at the x.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s.replace(0, 2, QStringLiteral("$"));
    qsizetype start = 0;
    while (start < s.size() && s[start] == ' ')
        ++start;
    s = s.mid(start);
    if (s.startsWith('$'))
        return parseHex(s.mid(1));
    return parseDecimal(s);
}

IniFile::IniFile(QString fileName, QString startFrom)
    : fileName_(std::move(fileName)), startFrom_(std::move(startFrom))
{
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const std::optional<QString> value = profile().read(section, key);
    return value ? value->left(kMaxProfileValueLength) : def;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    return profile().read(section, key).has_value();
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    // A missing key arrives as empty text, which does not parse, so it ends at def just as a
    // malformed value does.
    return parseProfileInteger(readString(section, key, QString())).value_or(def);
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // Kept even when the cached text takes the value too, since updateFile starts again from the
    // disk and knows only pending_. With no cache yet, profile() replays the entry at the first
    // read.
    pending_.push_back({section, key, value});
    if (profile_)
        profile_->write(section, key, value);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::updateFile()
{
    const RunningSave running(writeError());
    // The rename happens beside the file a link names, so that is the folder to lock, and
    // to make where it does not exist yet, as before the first save.
    const std::optional<QString> target = named() ? resolveFileLinks(fileName_) : std::nullopt;
    if (!target)
        failWrite();
    QDir().mkpath(QFileInfo(*target).absolutePath());
    // Held until the function returns or throws. It comes before the read because another copy's
    // save, landing between the read and the replacement, would be overwritten.
    const FolderLock lock(QFileInfo(*target).path(), kIniLockTimeout);
    if (!lock.locked())
        failWrite();

    const std::optional<FileRead> old = readForRewrite(*target);
    if (!old)
        failWrite();
    IniProfile profile = IniProfile::fromBytes(startingBytes(*old));
    for (const Entry &entry : pending_)
        profile.write(entry.section, entry.key, entry.value);
    const QByteArray bytes = profile.toBytes();
    // A file over the size limit could not be read back at the next start.
    if (bytes.size() > kMaxProfileFileSize || !replaceFileWhole(*target, bytes, old->keep))
        failWrite();
    // Reached only once the file is replaced. The cache becomes the text just written, so later
    // reads also see what other copies had saved.
    pending_.clear();
    profile_ = std::move(profile);
}

const IniProfile &IniFile::profile() const
{
    if (!profile_) {
        const FileRead file = named() ? readRegularFile(fileName_, kMaxProfileFileSize) : FileRead{};
        profile_ = IniProfile::fromBytes(startingBytes(file));
        for (const Entry &entry : pending_)
            profile_->write(entry.section, entry.key, entry.value);
    }
    return *profile_;
}

QByteArray IniFile::startingBytes(const FileRead &file) const
{
    const auto bytes = [](const FileRead &read) {
        return read.state == FileRead::State::Read ? read.data : QByteArray();
    };
    // Only a missing file brings in startFrom_; an unreadable one counts as empty text.
    if (file.state == FileRead::State::Missing && !startFrom_.isEmpty())
        return bytes(readRegularFile(startFrom_, kMaxProfileFileSize));
    return bytes(file);
}

// A relative name would read and write wherever the run was started.
bool IniFile::named() const
{
    return QDir::isAbsolutePath(fileName_);
}

QString IniFile::writeError() const
{
    return QStringLiteral("Unable to write to %1").arg(fileName_);
}

void IniFile::failWrite() const
{
    throw IniFileError(writeError().toStdString());
}
