/*
 * Turns a profile file's bytes into lines and back, and finds or changes keys directly in those
 * lines, so comments, blank lines and unknown keys outlast a rewrite. fromBytes picks the encoding
 * from the leading mark and cuts the text into lines_; toBytes uses the same encoding to put the
 * mark and lines back, with every line end now CR LF. In between, read and write both locate a key
 * through findSection and findKey, which parse lines afresh at each call, so there is no index to
 * keep in step with lines_.
 */
#include "settings/IniProfile.h"

#include <algorithm>

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16LEBom("\xFF\xFE");
const QByteArray kUtf16BEBom("\xFE\xFF");
// Must equal the number of units putLines adds after each line, because encodeLines sizes its
// buffer with it.
constexpr qsizetype kLineEndUnits = 2; // CR LF

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool sameName(QStringView a, const QString &b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// The name in a section line, as a view into that line. Text after the bracket is ignored and a
// missing one is forgiven: "[ Position ] x" and "[Position" both give "Position". "[]" is a
// section with an empty name.
std::optional<QStringView> sectionName(QStringView line)
{
    const QStringView trimmed = trimBlanks(line);
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    return trimBlanks(close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1));
}

// Both views point into the line that was split, so they last only while that line is unchanged.
struct KeyLine {
    QStringView key;
    QStringView value;
};

std::optional<KeyLine> splitKeyLine(QStringView line)
{
    // The first equals sign divides the line, so "a=b=c" is key "a" with value "b=c".
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    const QStringView key = trimBlanks(line.left(equals));
    if (key.isEmpty() || key.startsWith(u';'))
        return std::nullopt;
    return KeyLine{key, trimBlanks(line.mid(equals + 1))};
}

// Latin-1 maps each byte to the character of the same number, 0 to 255, which lets encodeLines
// restore the byte exactly. splitLines chooses between the two overloads by its unit type.
QString makeLine(const char *text, qsizetype size)
{
    return QString::fromLatin1(text, size);
}

QString makeLine(const QChar *text, qsizetype size)
{
    return QString(text, size);
}

// CR LF, a lone LF and a lone CR all end a line; a missing last line end is fine.
// Lines are cut straight from the file's units, so a large file is copied only once.
template <typename CodeUnit> QStringList splitLines(const CodeUnit *text, qsizetype size)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(makeLine(text + start, i - start));
        // CR LF is one line end; taken as two, it would leave an empty line after each real one.
        if (text[i] == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // Only text after the last line end makes a further line, so "a\r\n" gives one line, not two.
    if (start < size)
        lines.append(makeLine(text + start, size - start));
    return lines;
}

// UTF-16 is taken unit by unit, so even a lone surrogate is written back as it was read.
QString decodeUtf16(const QByteArray &data, qsizetype from, bool bigEndian)
{
    const qsizetype units = (data.size() - from) / 2;
    QString text(units, Qt::Uninitialized);
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData() + from);
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned first = bytes[2 * i];
        const unsigned second = bytes[2 * i + 1];
        // The bytes 41 00 in little-endian order and 00 41 in big-endian order both give 0x0041,
        // "A".
        text[i] = QChar(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    return text;
}

// Any file that starts with a UTF-16 mark is UTF-16, so that a rewrite, which may change
// the length's parity, never changes how the file reads; a last odd byte is no character.
ProfileEncoding detectEncoding(const QByteArray &data)
{
    if (data.startsWith(kUtf8Bom))
        return ProfileEncoding::Utf8Bom;
    if (data.startsWith(kUtf16LEBom))
        return ProfileEncoding::Utf16LE;
    if (data.startsWith(kUtf16BEBom))
        return ProfileEncoding::Utf16BE;
    return ProfileEncoding::Bytes;
}

QStringList decodeLines(const QByteArray &data, ProfileEncoding encoding)
{
    switch (encoding) {
    case ProfileEncoding::Bytes:
        return splitLines(data.constData(), data.size());
    case ProfileEncoding::Utf8Bom:
        // The bytes after the mark are still read as Latin-1, not decoded as UTF-8: a two-byte
        // character becomes two characters here and the same two bytes on saving.
        return splitLines(data.constData() + kUtf8Bom.size(), data.size() - kUtf8Bom.size());
    case ProfileEncoding::Utf16LE:
    case ProfileEncoding::Utf16BE: {
        // Both UTF-16 marks are two bytes long, so one size serves for either order.
        const QString text = decodeUtf16(data, kUtf16LEBom.size(), encoding == ProfileEncoding::Utf16BE);
        return splitLines(text.constData(), text.size());
    }
    }
    return {};
}

const QByteArray &byteOrderMark(ProfileEncoding encoding)
{
    static const QByteArray none;
    switch (encoding) {
    case ProfileEncoding::Bytes:
        return none;
    case ProfileEncoding::Utf8Bom:
        return kUtf8Bom;
    case ProfileEncoding::Utf16LE:
        return kUtf16LEBom;
    case ProfileEncoding::Utf16BE:
        return kUtf16BEBom;
    }
    return none;
}

// Hands every unit of the lines, each line ended by CR LF, to put.
template <typename Put> void putLines(const QStringList &lines, Put put)
{
    for (const QString &line : lines) {
        for (const QChar c : line)
            put(c.unicode());
        put(u'\r');
        put(u'\n');
    }
}

// The mark, then the lines; 8-bit text turns a character it cannot hold into "?".
QByteArray encodeLines(const QStringList &lines, ProfileEncoding encoding)
{
    const bool utf16 = encoding == ProfileEncoding::Utf16LE || encoding == ProfileEncoding::Utf16BE;
    qsizetype units = 0;
    for (const QString &line : lines)
        units += line.size() + kLineEndUnits;
    const QByteArray &mark = byteOrderMark(encoding);
    // The size must be exact, since the writes through out check no bounds. In UTF-16, the lines
    // "[A]" and "x=1" make 5 + 5 units, so 20 bytes and 2 for the mark.
    QByteArray data(mark.size() + units * (utf16 ? 2 : 1), Qt::Uninitialized);
    std::copy(mark.begin(), mark.end(), data.begin());
    char *out = data.data() + mark.size();
    const auto byte = [](unsigned value) { return static_cast<char>(value & 0xFF); };
    if (!utf16)
        putLines(lines, [&](char16_t u) { *out++ = u <= 0xFF ? byte(u) : '?'; });
    else if (encoding == ProfileEncoding::Utf16LE)
        putLines(lines, [&](char16_t u) { *out++ = byte(u), *out++ = byte(u >> 8); });
    else
        putLines(lines, [&](char16_t u) { *out++ = byte(u >> 8), *out++ = byte(u); });
    return data;
}

} // namespace

IniProfile IniProfile::fromBytes(const QByteArray &data)
{
    IniProfile profile;
    profile.encoding_ = detectEncoding(data);
    profile.lines_ = decodeLines(data, profile.encoding_);
    return profile;
}

QByteArray IniProfile::toBytes() const
{
    return encodeLines(lines_, encoding_);
}

std::optional<QString> IniProfile::read(const QString &section, const QString &key) const
{
    const qsizetype line = findKey(findSection(section), key);
    if (line < 0)
        return std::nullopt;
    // findKey returns only lines that splitKeyLine accepts, so the result can be dereferenced
    // unchecked.
    return splitKeyLine(lines_[line])->value.toString();
}

void IniProfile::write(const QString &section, const QString &key, const QString &value)
{
    const Section found = findSection(section);
    if (found.header < 0) {
        lines_.append(u'[' + section + u']');
        lines_.append(key + u'=' + value);
        return;
    }
    const qsizetype keyLine = findKey(found, key);
    if (keyLine >= 0) {
        // Keeps the key's spelling from the file but drops the blanks around it: writing 250 over
        // " SizeW = 300" gives "SizeW=250". toString copies the key before its line is replaced.
        lines_[keyLine] = splitKeyLine(lines_[keyLine])->key.toString() + u'=' + value;
        return;
    }
    // A new key goes above the blank lines that close the section, so they still separate it from
    // the next. With the header at 0, a key at 1, a blank at 2 and end 3, it is inserted at 2. The
    // search stops just below the header.
    qsizetype insertAt = found.end;
    while (insertAt > found.header + 1 && trimBlanks(lines_[insertAt - 1]).isEmpty())
        --insertAt;
    lines_.insert(insertAt, key + u'=' + value);
}

IniProfile::Section IniProfile::findSection(const QString &name) const
{
    qsizetype i = 0;
    while (i < lines_.size()) {
        const auto found = sectionName(lines_[i]);
        if (found && sameName(*found, name))
            break;
        ++i;
    }
    if (i == lines_.size())
        return {-1, -1};
    // Any section line ends the section, even one repeating its name, so keys under the repeat are
    // not found.
    qsizetype end = i + 1;
    while (end < lines_.size() && !sectionName(lines_[end]))
        ++end;
    return {i, end};
}

qsizetype IniProfile::findKey(Section section, const QString &key) const
{
    // A missing section has header -1, and the test on it skips the loop, so callers need not
    // check first.
    for (qsizetype i = section.header + 1; section.header >= 0 && i < section.end; ++i) {
        const auto entry = splitKeyLine(lines_[i]);
        if (entry && sameName(entry->key, key))
            return i;
    }
    return -1;
}
