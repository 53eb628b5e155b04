#pragma once

#include "core/RulerModel.h"
#include "settings/IniFile.h"

#include <QRect>

#include <limits>
#include <string_view>
#include <variant>
#include <vector>

// The field of the model a key loads into and saves from.
template <typename T> using ModelField = T &(*)(RulerModel &);

// Its type says how the file holds the value: a bool as 0 or 1, an orientation or a unit
// as its code, kept as read even when no scale knows it, a colour as 0x00BBGGRR, anything
// else as an integer.
using SettingField = std::variant<ModelField<int>, ModelField<bool>, ModelField<Orientation>,
                                  ModelField<Unit>, ModelField<QColor>>;

// The save that writes a key: the Options dialog's OK, the ruler's Exit and destroy, or
// measure mode's Z.
enum class SettingSave { Colours, RulerState, Measure };

// The integers a key accepts; a value outside them reads as the key's default.
struct ValueRange {
    int least = std::numeric_limits<int>::min();
    int most = std::numeric_limits<int>::max();

    bool holds(int value) const { return value >= least && value <= most; }
};

// Whether a save adds the key to a file that lacks it while it holds its default: a key
// of a newer feature stays out of the files of those who never used the feature.
enum class AddAtDefault { Yes, No };

// One key of Ruler.ini.
struct SettingKey {
    const char *section;
    const char *key; // as a save adds it to a file; reads and replacements match any case
    int (*defaultFor)(const QRect &primary);
    SettingField field;
    SettingSave savedBy;
    ValueRange accepts = {};                       // any integer unless given; a bool is 0 or not
    AddAtDefault addAtDefault = AddAtDefault::Yes; // No only where the default is fixed
};

// A default that does not depend on the screen.
template <auto Value> int fixed(const QRect &)
{
    return static_cast<int>(Value);
}

// Every key of Ruler.ini, each once, in the order a load reads them.
const std::vector<SettingKey> &rulerSettingKeys();

// Reads the key into its field, or its default when the file lacks it or its value is no
// integer the key accepts.
void loadKey(const IniFile &ini, const SettingKey &key, const QRect &primary, RulerModel &model);
// Writes the field's value under the key, unless the key is not added at its default and
// the file lacks it and the value is the default.
void writeKey(IniFile &ini, const SettingKey &key, RulerModel &model);

// The keys of the table that a save writes: first those `order` names, in its order, then
// the save's other keys in table order, so a key added to the table is saved without
// touching any order.
std::vector<const SettingKey *> keysInSaveOrder(const std::vector<SettingKey> &table, SettingSave save,
                                                const std::vector<std::string_view> &order);
