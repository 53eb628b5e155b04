// libFuzzer target for the INI reader and writer: any bytes as Ruler.ini are parsed,
// read and written without a fault, and the results keep these promises:
// - a key just written reads back its value;
// - every other key reads as it did before the write;
// - the written bytes parse back to the same text, so a second save changes nothing.
#include "settings/IniFile.h"
#include "settings/IniProfile.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const std::array<QString, 5> kSections = {QStringLiteral("Position"), QStringLiteral("position"),
                                          QStringLiteral("ColorSettings"), QStringLiteral("A"),
                                          QStringLiteral("Ontop")};
const std::array<QString, 5> kKeys = {QStringLiteral("PositionX"), QStringLiteral("positionx"),
                                      QStringLiteral("Fontcolor"), QStringLiteral("x"),
                                      QStringLiteral("Ontop")};

void check(bool promise)
{
    if (!promise)
        std::abort();
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Every value the profile holds under the known names, each also run through the integer rule.
std::array<std::optional<QString>, kSections.size() * kKeys.size()> readAll(const IniProfile &profile)
{
    std::array<std::optional<QString>, kSections.size() * kKeys.size()> values;
    for (std::size_t s = 0; s < kSections.size(); ++s) {
        for (std::size_t k = 0; k < kKeys.size(); ++k) {
            values[s * kKeys.size() + k] = profile.read(kSections[s], kKeys[k]);
            static_cast<void>(parseProfileInteger(values[s * kKeys.size() + k].value_or(QString())));
        }
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks what to write; the rest is the file.
    const std::size_t section = data[0] % kSections.size();
    const std::size_t key = (data[0] / kSections.size()) % kKeys.size();
    const QByteArray file(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    const QString value = QString::number(static_cast<int>(size) - 1000);

    IniProfile profile = IniProfile::fromBytes(file);
    const auto before = readAll(profile);
    profile.write(kSections[section], kKeys[key], value);
    const auto after = readAll(profile);
    check(profile.read(kSections[section], kKeys[key]) == value);
    for (std::size_t s = 0; s < kSections.size(); ++s)
        for (std::size_t k = 0; k < kKeys.size(); ++k)
            if (!sameName(kSections[s], kSections[section]) || !sameName(kKeys[k], kKeys[key]))
                check(after[s * kKeys.size() + k] == before[s * kKeys.size() + k]);

    const QByteArray written = profile.toBytes();
    const IniProfile reread = IniProfile::fromBytes(written);
    check(reread.encoding() == profile.encoding());
    check(reread.toBytes() == written);
    check(readAll(reread) == after);
    return 0;
}
