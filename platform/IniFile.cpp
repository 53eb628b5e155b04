/*
 * Reads and writes single values in a text file of sections and keys, holding no file content
 * between calls. A read parses the whole file into a Profile and looks up one line; a write does
 * so under a lock on the folder, changes or adds that line and replaces the file. Integers and
 * booleans go through the string methods. Lines a write does not touch keep their text, though all
 * line ends become CR LF.
 */
#include "platform/IniFile.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>

namespace {

const QByteArray kLineEnd = "\r\n";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray TrimBlanks(const QByteArray &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool SameName(const QByteArray &a, const QString &b)
{
    return QString::fromLatin1(a).compare(b, Qt::CaseInsensitive) == 0;
}

// CR LF, a lone LF and a lone CR all end a line; a missing last line end is fine.
QByteArrayList SplitLines(const QByteArray &data)
{
    QByteArrayList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] != '\r' && data[i] != '\n')
            continue;
        lines.append(data.mid(start, i - start));
        // Taking the LF along keeps CR LF from counting as two ends: "a\r\n\nb" gives "a", an
        // empty line and "b".
        if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < data.size())
        lines.append(data.mid(start));
    return lines;
}

// Only the text up to the first closing bracket counts, so "[ Main ] x" gives Main; without one,
// mid's length of -1 takes the rest of the line.
std::optional<QByteArray> SectionName(const QByteArray &line)
{
    const QByteArray trimmed = TrimBlanks(line);
    if (!trimmed.startsWith('['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(']');
    return TrimBlanks(trimmed.mid(1, close < 0 ? -1 : close - 1));
}

struct KeyLine {
    QByteArray key;
    QByteArray value;
};

// The first equals sign splits, so "a=b=c" is key a with value "b=c". Lines with no equals sign,
// no key or a leading semicolon yield nothing, so a key search passes over them.
std::optional<KeyLine> SplitKeyLine(const QByteArray &line)
{
    const qsizetype equals = line.indexOf('=');
    const QByteArray key = TrimBlanks(line.left(equals < 0 ? 0 : equals));
    if (equals < 0 || key.isEmpty() || key.startsWith(';'))
        return std::nullopt;
    return KeyLine{key, TrimBlanks(line.mid(equals + 1))};
}

// The lines of a file and where its sections and keys stand among them.
class Profile
{
public:
    explicit Profile(QByteArrayList lines) : lines_(std::move(lines)) {}

    const QByteArrayList &Lines() const { return lines_; }

    // Index of the first section line with this name, or -1.
    qsizetype FindSection(const QString &section) const
    {
        for (qsizetype i = 0; i < lines_.size(); ++i) {
            const auto name = SectionName(lines_[i]);
            if (name && SameName(*name, section))
                return i;
        }
        return -1;
    }

    // One past the last line of the section that starts at sectionLine.
    qsizetype SectionEnd(qsizetype sectionLine) const
    {
        qsizetype i = sectionLine + 1;
        while (i < lines_.size() && !SectionName(lines_[i]))
            ++i;
        return i;
    }

    // Index of the first line of the section holding this key, or -1.
    qsizetype FindKey(const QString &section, const QString &key) const
    {
        // A second section of the same name is not searched, and of duplicate keys the first wins,
        // for reads and writes alike.
        const qsizetype start = FindSection(section);
        if (start < 0)
            return -1;
        for (qsizetype i = start + 1; i < SectionEnd(start); ++i) {
            const auto entry = SplitKeyLine(lines_[i]);
            if (entry && SameName(entry->key, key))
                return i;
        }
        return -1;
    }

    void Write(const QString &section, const QString &key, const QByteArray &value)
    {
        const QByteArray newLine = key.toLatin1() + '=' + value;
        const qsizetype keyLine = FindKey(section, key);
        if (keyLine >= 0) {
            // The key keeps the file's spelling, but blanks around it go: writing 7 to width over
            // "  Width = 5" leaves "Width=7".
            lines_[keyLine] = SplitKeyLine(lines_[keyLine])->key + '=' + value;
            return;
        }
        const qsizetype start = FindSection(section);
        if (start < 0) {
            lines_.append('[' + section.toLatin1() + ']');
            lines_.append(newLine);
            return;
        }
        // Blank lines before the next section stay below the new key: with "[A]", "x=1", "" and
        // "[B]" the end is 3 and the loop steps back to 2. The bound of start + 1 keeps the key
        // under its header.
        qsizetype insertAt = SectionEnd(start);
        while (insertAt > start + 1 && TrimBlanks(lines_[insertAt - 1]).isEmpty())
            --insertAt;
        lines_.insert(insertAt, newLine);
    }

    QByteArray Text() const { return lines_.isEmpty() ? QByteArray() : lines_.join(kLineEnd) + kLineEnd; }

private:
    QByteArrayList lines_;
};

Profile ReadProfile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Profile({});
    return Profile(SplitLines(file.readAll()));
}

// Holds an exclusive lock on the file's folder, so writers of other running copies
// wait for each other's read-modify-write; the lock leaves no file behind.
class FolderLock
{
public:
    // The folder is locked rather than the file because a save puts a new file under the name, and
    // a lock on the old one would no longer hold back other writers.
    explicit FolderLock(const QString &fileName)
        : fd_(::open(QFile::encodeName(QFileInfo(fileName).absolutePath()).constData(),
                     O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    int fd_;
};

int HexDigitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

std::optional<int> ParseHex(const QString &digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (const QChar c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Checking after each digit keeps the 64-bit sum from wrapping, however long the text.
        // Values with the top bit set come out negative: FFFFFFFF is -1.
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

std::optional<int> ParseDecimal(const QString &text)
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
        // 2147483648 is let through here because with a minus sign it is the lowest int; without
        // one, the check below turns it away.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    value = negative ? -value : value;
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

std::optional<int> ParseProfileInteger(const QString &text)
{
    QString s = text;
    // 0x1F becomes $1F and gives 31. This comes before leading spaces are skipped, so the 0x form
    // must start the text, while $ may follow spaces.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s.replace(0, 2, QStringLiteral("$"));
    qsizetype start = 0;
    while (start < s.size() && s[start] == ' ')
        ++start;
    s = s.mid(start);
    if (s.startsWith('$'))
        return ParseHex(s.mid(1));
    return ParseDecimal(s);
}

TIniFile::TIniFile(QString fileName) : fileName_(std::move(fileName))
{
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const Profile profile = ReadProfile(fileName_);
    const qsizetype line = profile.FindKey(section, key);
    // Only a missing key gives the default; a key with nothing after its equals sign gives an
    // empty string.
    if (line < 0)
        return def;
    const QByteArray value = SplitKeyLine(profile.Lines()[line])->value;
    return QString::fromLatin1(value.left(kMaxProfileValueLength));
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    // The empty default does not parse, so a missing key, an empty value and a malformed number
    // all end in def.
    return ParseProfileInteger(ReadString(section, key, QString())).value_or(def);
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    // Any number but 0 is true, and a word such as yes gives def.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // Taken before the read and held until return or exception, so no writer using the same lock
    // can come between reading the file and replacing it.
    FolderLock lock(fileName_);
    const QFileInfo info(fileName_);
    // Replacing the file by rename would slip past a read-only file: refuse as a write would.
    if (info.exists() && (!info.isFile() || !info.isWritable()))
        FailWrite();

    Profile profile = ReadProfile(fileName_);
    profile.Write(section, key, value.toLatin1());

    // The text goes to a temporary file that takes the real one's place only in commit, so a
    // failure before that leaves the old settings whole.
    QSaveFile file(fileName_);
    if (!file.open(QIODevice::WriteOnly) || file.write(profile.Text()) < 0 || !file.commit())
        FailWrite();
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::FailWrite() const
{
    throw EIniFileException(QStringLiteral("Unable to write to %1").arg(fileName_).toStdString());
}
