#include "settings/SettingsTable.h"

#include "platform/Rounding.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace {

// The default place: near the middle of the primary screen, halves rounded to even.
int MiddleX(const QRect &primary)
{
    return primary.left() + Nearest(primary.width() * 0.5 - 75);
}

int MiddleY(const QRect &primary)
{
    return primary.top() + Nearest(primary.height() * 0.5 - 30);
}

using S = RulerSettings;
using Save = SettingSave;

// Ruler.ini's keys, in load order: section, key, default, field, the save that writes it,
// and the values it accepts where not every integer will do.
const std::vector<SettingKey> kKeys = {
    {"ColorSettings", "linecolor", Fixed<0x00404000>, &S::lineColour, Save::Colours},
    {"ColorSettings", "Backgroundcolor", Fixed<0x00808040>, &S::backgroundColour, Save::Colours},
    {"Ontop", "Ontop", Fixed<1>, &S::onTop, Save::RulerState},
    {"ColorSettings", "Transparent", Fixed<true>, &S::transparent, Save::Colours},
    {"ColorSettings", "Fontcolor", Fixed<0x00C0C0C0>, &S::fontColour, Save::Colours},
    {"Position", "PositionX", MiddleX, &S::positionX, Save::RulerState},
    {"Position", "PositionY", MiddleY, &S::positionY, Save::RulerState},
    {"Orientation", "StartRuler", Fixed<Orientation::Horizontal>, &S::orientation, Save::RulerState},
    {"Orientation", "StartMes", Fixed<Unit::Pixels>, &S::unit, Save::RulerState},
    {"RulerSize", "sizew", Fixed<300>, &S::width, Save::RulerState},
    {"RulerSize", "sizeh", Fixed<90>, &S::height, Save::RulerState},
    {"Appearance",
     "Opacity",
     Fixed<kFullOpacity>,
     &S::opacity,
     Save::Colours,
     {kLeastOpacity, kFullOpacity},
     AddAtDefault::No},
    {"Measure", "Magnifier", Fixed<true>, &S::magnifier, Save::Measure},
};

QString Name(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

const std::vector<SettingKey> &RulerSettingKeys()
{
    return kKeys;
}

void LoadKey(const IniFile &ini, const SettingKey &key, const QRect &primary, RulerSettings &settings)
{
    const int def = key.defaultFor(primary);
    std::visit(
        [&](auto field) {
            auto &value = settings.*field;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) {
                value = ini.ReadBool(Name(key.section), Name(key.key), def != 0);
            } else {
                const int read = ini.ReadInteger(Name(key.section), Name(key.key), def);
                value = static_cast<T>(key.accepts.Holds(read) ? read : def);
            }
        },
        key.field);
}

void WriteKey(IniFile &ini, const SettingKey &key, const RulerSettings &settings)
{
    std::visit(
        [&](auto field) {
            const auto &value = settings.*field;
            using T = std::decay_t<decltype(value)>;
            const bool atDefault = static_cast<int>(value) == key.defaultFor(QRect());
            if (key.addAtDefault == AddAtDefault::No && atDefault &&
                !ini.HasKey(Name(key.section), Name(key.key)))
                return;
            if constexpr (std::is_same_v<T, bool>)
                ini.WriteBool(Name(key.section), Name(key.key), value);
            else
                ini.WriteInteger(Name(key.section), Name(key.key), static_cast<int>(value));
        },
        key.field);
}

std::vector<const SettingKey *> KeysInSaveOrder(const std::vector<SettingKey> &table, SettingSave save,
                                                const std::vector<SettingField> &order)
{
    std::vector<const SettingKey *> keys;
    for (const SettingKey &key : table)
        if (key.savedBy == save)
            keys.push_back(&key);
    // An unlisted key ranks after every listed one; the stable sort keeps table order among them.
    const auto rank = [&](const SettingKey *key) {
        return std::distance(order.begin(), std::find(order.begin(), order.end(), key->field));
    };
    std::stable_sort(keys.begin(), keys.end(),
                     [&](const SettingKey *a, const SettingKey *b) { return rank(a) < rank(b); });
    return keys;
}
