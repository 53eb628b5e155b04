#include "settings/SettingsTable.h"

#include "core/Rounding.h"
#include "settings/Colour.h"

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

// The model's fields the keys load into: its own, the saved colours', and the parts of
// its place and size.
template <auto Field> auto &Own(RulerModel &model)
{
    return model.*Field;
}

template <auto Field> auto &Saved(RulerModel &model)
{
    return model.loaded.*Field;
}

int &PositionX(RulerModel &model)
{
    return model.place.rx();
}

int &PositionY(RulerModel &model)
{
    return model.place.ry();
}

int &Width(RulerModel &model)
{
    return model.size.rwidth();
}

int &Height(RulerModel &model)
{
    return model.size.rheight();
}

using M = RulerModel;
using C = RulerColours;
using Save = SettingSave;

// Ruler.ini's keys, in load order: section, key, default, field, the save that writes it,
// and the values it accepts where not every integer will do.
const std::vector<SettingKey> kKeys = {
    {"ColorSettings", "linecolor", Fixed<0x00404000>, &Saved<&C::lineColour>, Save::Colours},
    {"ColorSettings", "Backgroundcolor", Fixed<0x00808040>, &Saved<&C::backgroundColour>, Save::Colours},
    {"Ontop", "Ontop", Fixed<1>, &Own<&M::onTop>, Save::RulerState},
    {"ColorSettings", "Transparent", Fixed<true>, &Saved<&C::transparent>, Save::Colours},
    {"ColorSettings", "Fontcolor", Fixed<0x00C0C0C0>, &Saved<&C::fontColour>, Save::Colours},
    {"Position", "PositionX", MiddleX, &PositionX, Save::RulerState},
    {"Position", "PositionY", MiddleY, &PositionY, Save::RulerState},
    {"Orientation", "StartRuler", Fixed<Orientation::Horizontal>, &Own<&M::orientation>, Save::RulerState},
    {"Orientation", "StartMes", Fixed<Unit::Pixels>, &Own<&M::unit>, Save::RulerState},
    {"RulerSize", "sizew", Fixed<300>, &Width, Save::RulerState},
    {"RulerSize", "sizeh", Fixed<90>, &Height, Save::RulerState},
    {"Appearance",
     "Opacity",
     Fixed<kFullOpacity>,
     &Saved<&C::opacity>,
     Save::Colours,
     {kLeastOpacity, kFullOpacity},
     AddAtDefault::No},
    {"Measure", "Magnifier", Fixed<true>, &Own<&M::magnifier>, Save::Measure},
};

QString Name(const char *text)
{
    return QString::fromLatin1(text);
}

template <typename T> T FromStored(int stored)
{
    if constexpr (std::is_same_v<T, QColor>)
        return ColourFromStored(stored);
    else
        return static_cast<T>(stored);
}

// The integer a value is saved as. A colour that the file holds already is saved as the
// file holds it, so a top byte that a hand-edited file gave it stays.
template <typename T> int ToStored(const IniFile &ini, const SettingKey &key, const T &value)
{
    if constexpr (std::is_same_v<T, QColor>) {
        const int held = ini.ReadInteger(Name(key.section), Name(key.key), StoredColour(value));
        return ColourFromStored(held) == value ? held : StoredColour(value);
    } else {
        return static_cast<int>(value);
    }
}

} // namespace

const std::vector<SettingKey> &RulerSettingKeys()
{
    return kKeys;
}

void LoadKey(const IniFile &ini, const SettingKey &key, const QRect &primary, RulerModel &model)
{
    const int def = key.defaultFor(primary);
    std::visit(
        [&](auto field) {
            auto &value = field(model);
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, bool>) {
                value = ini.ReadBool(Name(key.section), Name(key.key), def != 0);
            } else {
                const int read = ini.ReadInteger(Name(key.section), Name(key.key), def);
                value = FromStored<T>(key.accepts.Holds(read) ? read : def);
            }
        },
        key.field);
}

void WriteKey(IniFile &ini, const SettingKey &key, RulerModel &model)
{
    std::visit(
        [&](auto field) {
            const auto &value = field(model);
            using T = std::decay_t<decltype(value)>;
            const int stored = ToStored(ini, key, value);
            if (key.addAtDefault == AddAtDefault::No && stored == key.defaultFor(QRect()) &&
                !ini.HasKey(Name(key.section), Name(key.key)))
                return;
            if constexpr (std::is_same_v<T, bool>)
                ini.WriteBool(Name(key.section), Name(key.key), value);
            else
                ini.WriteInteger(Name(key.section), Name(key.key), stored);
        },
        key.field);
}

std::vector<const SettingKey *> KeysInSaveOrder(const std::vector<SettingKey> &table, SettingSave save,
                                                const std::vector<std::string_view> &order)
{
    std::vector<const SettingKey *> keys;
    for (const SettingKey &key : table)
        if (key.savedBy == save)
            keys.push_back(&key);
    // An unlisted key ranks after every listed one; the stable sort keeps table order among them.
    const auto rank = [&](const SettingKey *key) {
        return std::distance(order.begin(), std::find(order.begin(), order.end(), key->key));
    };
    std::stable_sort(keys.begin(), keys.end(),
                     [&](const SettingKey *a, const SettingKey *b) { return rank(a) < rank(b); });
    return keys;
}
