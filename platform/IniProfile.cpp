/*
 * Turns the bytes of a profile into a list of lines and back, and finds or changes one key's line
 * in between. FromBytes settles the encoding first, since both the decoding and a later ToBytes go
 * by it. Read and Write look up the section, then the key within its bounds, parsing the lines
 * anew each time, so a change to a line needs no index updated. Lines that Write does not touch
 * keep their text, but ToBytes ends each one with CR LF.
 */
#include "platform/IniProfile.h"

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");
const QByteArray kUtf16LEBom("\xFF\xFE");
const QByteArray kUtf16BEBom("\xFE\xFF");
const QString kLineEnd = QStringLiteral("\r\n");

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView TrimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

bool SameName(QStringView a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// An empty name, as from "[]", still counts as a header and so ends the section above it; nullopt
// means the line is no header.
std::optional<QStringView> SectionName(QStringView line)
{
    const QStringView trimmed = TrimBlanks(line);
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    // Text after the bracket is ignored, so "[ Main ] x" gives "Main"; without a closing bracket
    // the rest of the line is the name.
    return TrimBlanks(close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1));
}

// Both views point into the line that was split, so they hold only while that string lives
// unchanged.
struct KeyLine {
    QStringView key;
    QStringView value;
};

std::optional<KeyLine> SplitKeyLine(QStringView line)
{
    // The first equals sign splits the line: "a = b=c" gives the key "a" and the value "b=c".
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return std::nullopt;
    const QStringView key = TrimBlanks(line.left(equals));
    if (key.isEmpty() || key.startsWith(u';'))
        return std::nullopt;
    return KeyLine{key, TrimBlanks(line.mid(equals + 1))};
}

// CR LF, a lone LF and a lone CR all end a line; a missing last line end is fine.
QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // The LF of a pair is skipped here, or each CR LF would yield an extra empty line.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start));
    return lines;
}

// UTF-16 is taken unit by unit, so even a lone surrogate is written back as it was read.
QString DecodeUtf16(const QByteArray &data, bool bigEndian)
{
    const qsizetype units = data.size() / 2;
    QString text(units, Qt::Uninitialized);
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    for (qsizetype i = 0; i < units; ++i) {
        const unsigned first = bytes[2 * i];
        const unsigned second = bytes[2 * i + 1];
        text[i] = QChar(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    return text;
}

QByteArray EncodeUtf16(const QString &text, bool bigEndian)
{
    QByteArray data(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        data[2 * i] = bigEndian ? high : low;
        data[2 * i + 1] = bigEndian ? low : high;
    }
    return data;
}

// A UTF-16 mark counts only before an even number of bytes; anything else is 8-bit text.
TProfileEncoding DetectEncoding(const QByteArray &data)
{
    if (data.startsWith(kUtf8Bom))
        return TProfileEncoding::Utf8Bom;
    if (data.size() % 2 == 0 && data.startsWith(kUtf16LEBom))
        return TProfileEncoding::Utf16LE;
    if (data.size() % 2 == 0 && data.startsWith(kUtf16BEBom))
        return TProfileEncoding::Utf16BE;
    return TProfileEncoding::Bytes;
}

QString DecodeText(const QByteArray &data, TProfileEncoding encoding)
{
    switch (encoding) {
    case TProfileEncoding::Bytes:
        // Latin-1 maps each byte to one character and back, so bytes of any code page survive a
        // rewrite. Text to be written must likewise come as one character per byte, since toLatin1
        // cannot keep anything above U+00FF.
        return QString::fromLatin1(data);
    case TProfileEncoding::Utf8Bom:
        return QString::fromLatin1(data.mid(kUtf8Bom.size()));
    case TProfileEncoding::Utf16LE:
        return DecodeUtf16(data.mid(kUtf16LEBom.size()), false);
    case TProfileEncoding::Utf16BE:
        return DecodeUtf16(data.mid(kUtf16BEBom.size()), true);
    }
    return {};
}

QByteArray EncodeText(const QString &text, TProfileEncoding encoding)
{
    switch (encoding) {
    case TProfileEncoding::Bytes:
        return text.toLatin1();
    case TProfileEncoding::Utf8Bom:
        return kUtf8Bom + text.toLatin1();
    case TProfileEncoding::Utf16LE:
        return kUtf16LEBom + EncodeUtf16(text, false);
    case TProfileEncoding::Utf16BE:
        return kUtf16BEBom + EncodeUtf16(text, true);
    }
    return {};
}

} // namespace

TIniProfile TIniProfile::FromBytes(const QByteArray &data)
{
    TIniProfile profile;
    profile.encoding_ = DetectEncoding(data);
    profile.lines_ = SplitLines(DecodeText(data, profile.encoding_));
    return profile;
}

QByteArray TIniProfile::ToBytes() const
{
    return EncodeText(lines_.isEmpty() ? QString() : lines_.join(kLineEnd) + kLineEnd, encoding_);
}

std::optional<QString> TIniProfile::Read(const QString &section, const QString &key) const
{
    const qsizetype line = FindKey(FindSection(section), key);
    if (line < 0)
        return std::nullopt;
    // FindKey returns only a line that SplitKeyLine accepts, so the result can be dereferenced
    // unchecked.
    return SplitKeyLine(lines_[line])->value.toString();
}

void TIniProfile::Write(const QString &section, const QString &key, const QString &value)
{
    const Section found = FindSection(section);
    if (found.header < 0) {
        lines_.append(u'[' + section + u']');
        lines_.append(key + u'=' + value);
        return;
    }
    const qsizetype keyLine = FindKey(found, key);
    if (keyLine >= 0) {
        // The key keeps the spelling it has in the file; blanks around it are dropped.
        lines_[keyLine] = SplitKeyLine(lines_[keyLine])->key.toString() + u'=' + value;
        return;
    }
    // A new key goes above the blank lines that close its section. With the header at 0, "a=1" at
    // 1, a blank at 2 and the next header at 3, insertAt moves from 3 to 2.
    qsizetype insertAt = found.end;
    while (insertAt > found.header + 1 && TrimBlanks(lines_[insertAt - 1]).isEmpty())
        --insertAt;
    lines_.insert(insertAt, key + u'=' + value);
}

TIniProfile::Section TIniProfile::FindSection(const QString &name) const
{
    // The first section of that name is the one used; keys under a later duplicate are not found.
    qsizetype i = 0;
    while (i < lines_.size()) {
        const auto found = SectionName(lines_[i]);
        if (found && SameName(*found, name))
            break;
        ++i;
    }
    if (i == lines_.size())
        return {-1, -1};
    qsizetype end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end]))
        ++end;
    return {i, end};
}

qsizetype TIniProfile::FindKey(Section section, const QString &key) const
{
    // A missing section has header -1, which skips the loop, so callers may pass FindSection's
    // result unchecked.
    for (qsizetype i = section.header + 1; section.header >= 0 && i < section.end; ++i) {
        const auto entry = SplitKeyLine(lines_[i]);
        if (entry && SameName(entry->key, key))
            return i;
    }
    return -1;
}
