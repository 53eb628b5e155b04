#include "settings/SettingsTable.h"

#include "core/Rounding.h"
#include "settings/Colour.h"

#include <algorithm>
#include <iterator>
#include <type_traits>

namespace {

// The default place: near the middle of the primary screen, halves rounded to even.
int middleX(const QRect &primary)
{
    return primary.left() + nearest(primary.width() * 0.5 - 75);
}

int middleY(const QRect &primary)
{
    return primary.top() + nearest(primary.height() * 0.5 - 30);
}

// The model's fields the keys load into: its own, the saved colours', and the parts of
// its place and size.
template <auto Field> auto &own(RulerModel &model)
{
    return model.*Field;
}

template <auto Field> auto &saved(RulerModel &model)
{
    return model.loaded.*Field;
}

int &positionX(RulerModel &model)
{
    return model.place.rx();
}

int &positionY(RulerModel &model)
{
    return model.place.ry();
}

int &width(RulerModel &model)
{
    return model.size.rwidth();
}

int &height(RulerModel &model)
{
    return model.size.rheight();
}

using M = RulerModel;
using C = RulerColours;
using Save = SettingSave;

// Ruler.ini's keys, in load order: section, key, default, field, the save that writes it,
// and the values it accepts where not every integer will do.
const std::vector<SettingKey> kKeys = {
    {"ColorSettings", "linecolor", fixed<0x00404000>, &saved<&C::lineColour>, Save::Colours},
    {"ColorSettings", "Backgroundcolor", fixed<0x00808040>, &saved<&C::backgroundColour>, Save::Colours},
    {"Ontop", "Ontop", fixed<1>, &own<&M::onTop>, Save::RulerState},
    {"ColorSettings", "Transparent", fixed<true>, &saved<&C::transparent>, Save::Colours},
    {"ColorSettings", "Fontcolor", fixed<0x00C0C0C0>, &saved<&C::fontColour>, Save::Colours},
    {"Position", "PositionX", middleX, &positionX, Save::RulerState},
    {"Position", "PositionY", middleY, &positionY, Save::RulerState},
    {"Orientation", "StartRuler", fixed<Orientation::Horizontal>, &own<&M::orientation>, Save::RulerState},
    {"Orientation", "StartMes", fixed<Unit::Pixels>, &own<&M::unit>, Save::RulerState},
    {"RulerSize", "sizew", fixed<300>, &width, Save::RulerState},
    {"RulerSize", "sizeh", fixed<90>, &height, Save::RulerState},
    {"Appearance",
     "Opacity",
     fixed<kFullOpacity>,
     &saved<&C::opacity>,
     Save::Colours,
     {kLeastOpacity, kFullOpacity},
     AddAtDefault::No},
    {"Measure", "Magnifier", fixed<true>, &own<&M::magnifier>, Save::Measure},
    {"Readout", "Decimals", fixed<false>, &saved<&C::decimals>, Save::Colours, {0, 1}, AddAtDefault::No},
    {"Readout", "Marker", fixed<false>, &saved<&C::marker>, Save::Colours, {0, 1}, AddAtDefault::No},
};

QString name(const char *text)
{
    return QString::fromLatin1(text);
}

template <typename T> T fromStored(int stored)
{
    if constexpr (std::is_same_v<T, QColor>)
        return colourFromStored(stored);
    else
        return static_cast<T>(stored);
}

// The integer a value is saved as. A colour that the file holds already is saved as the
// file holds it, so a top byte that a hand-edited file gave it stays.
template <typename T> int toStored(const IniFile &ini, const SettingKey &key, const T &value)
{
    if constexpr (std::is_same_v<T, QColor>) {
        const int held = ini.readInteger(name(key.section), name(key.key), storedColour(value));
        return colourFromStored(held) == value ? held : storedColour(value);
    } else {
        return static_cast<int>(value);
    }
}

} // namespace

const std::vector<SettingKey> &rulerSettingKeys()
{
    return kKeys;
}

void loadKey(const IniFile &ini, const SettingKey &key, const QRect &primary, RulerModel &model)
{
    const int def = key.defaultFor(primary);
    std::visit(
        [&](auto field) {
            auto &value = field(model);
            using T = std::decay_t<decltype(value)>;
            const int read = ini.readInteger(name(key.section), name(key.key), def);
            const int accepted = key.accepts.holds(read) ? read : def;
            if constexpr (std::is_same_v<T, bool>)
                value = accepted != 0;
            else
                value = fromStored<T>(accepted);
        },
        key.field);
}

void writeKey(IniFile &ini, const SettingKey &key, RulerModel &model)
{
    std::visit(
        [&](auto field) {
            const auto &value = field(model);
            using T = std::decay_t<decltype(value)>;
            const int stored = toStored(ini, key, value);
            if (key.addAtDefault == AddAtDefault::No && stored == key.defaultFor(QRect()) &&
                !ini.hasKey(name(key.section), name(key.key)))
                return;
            if constexpr (std::is_same_v<T, bool>)
                ini.writeBool(name(key.section), name(key.key), value);
            else
                ini.writeInteger(name(key.section), name(key.key), stored);
        },
        key.field);
}

std::vector<const SettingKey *> keysInSaveOrder(const std::vector<SettingKey> &table, SettingSave save,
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
