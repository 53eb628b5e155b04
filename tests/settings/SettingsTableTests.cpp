/*
 * Checks that the table of settings keys, the loader and the four saves agree on names, order,
 * defaults and values. Loaded models are flattened by values() into a list indexed by Field, so
 * one comparison also catches a key that lands in the wrong field. kKeyRows is the expected table,
 * and defaults() turns it into the list a missing file must give. The save tests go round in a
 * circle: save a known model, compare the bytes, load them, and save again. The last test checks
 * the ordering rule alone, on a small table of its own.
 */
#include "settings/RulerSettings.h"
#include "settings/SettingsTable.h"

#include <QFile>

#include "support/IniFolder.h"
#include "support/IniLayouts.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// The default position expected in kKeyRows, 437 and 354, holds for this screen size, so the two
// must change together.
const QRect kScreen(0, 0, 1024, 768);

// The loaded values as one list, so that a test compares whole settings at once.
enum Field {
    // Each enumerator is an index into the list that values() returns, so both must keep the same
    // order: kX is 5, and positionX is the sixth entry there.
    kLine,
    kBackground,
    kFont,
    kTransparent,
    kOnTop,
    kX,
    kY,
    kOrientation,
    kUnit,
    kWidth,
    kHeight,
    kOpacity,
    kMagnifier,
    kDecimals,
    kMarker
};

// Flags become 1 or 0 and enums their numbers, so that every setting fits one list of ints and an
// unknown orientation such as 7 stays visible.
std::vector<int> values(const RulerModel &model)
{
    const LoadedValues s = LoadedValues::of(model);
    return {s.lineColour,
            s.backgroundColour,
            s.fontColour,
            s.transparent ? 1 : 0,
            s.onTop,
            s.positionX,
            s.positionY,
            static_cast<int>(s.orientation),
            static_cast<int>(s.unit),
            s.width,
            s.height,
            s.opacity,
            s.magnifier ? 1 : 0,
            s.decimals ? 1 : 0,
            s.marker ? 1 : 0};
}

// Every key of Ruler.ini in load order, spelt as a save adds it, with the field it loads
// into, its default on the test screen and a value that is not the default.
struct KeyRow {
    const char *section;
    const char *key;
    Field field;
    int defaultValue;
    int other;
};

// The rows follow load order, not Field order: Ontop is the third row but has index 4. Colours are
// given as the decimal number the file holds, so 65280 is 0x00FF00.
const KeyRow kKeyRows[] = {
    {"ColorSettings", "linecolor", kLine, 0x00404000, 255},
    {"ColorSettings", "Backgroundcolor", kBackground, 0x00808040, 65280},
    {"Ontop", "Ontop", kOnTop, 1, 0},
    {"ColorSettings", "Transparent", kTransparent, 1, 0},
    {"ColorSettings", "Fontcolor", kFont, 0x00C0C0C0, 16711680},
    {"Position", "PositionX", kX, 437, -5},
    {"Position", "PositionY", kY, 354, 12},
    {"Orientation", "StartRuler", kOrientation, 1, 2},
    {"Orientation", "StartMes", kUnit, 3, 5},
    {"RulerSize", "sizew", kWidth, 300, 640},
    {"RulerSize", "sizeh", kHeight, 90, 40},
    {"Appearance", "Opacity", kOpacity, 100, 55},
    {"Measure", "Magnifier", kMagnifier, 1, 0},
    {"Readout", "Decimals", kDecimals, 0, 1},
    {"Readout", "Marker", kMarker, 0, 1},
};

std::vector<int> defaults()
{
    // The list has one slot per row, which is enough only while each Field appears in exactly one
    // row. A new field needs its enumerator, its entry in values() and its row here.
    std::vector<int> values(std::size(kKeyRows));
    for (const KeyRow &row : kKeyRows)
        values[row.field] = row.defaultValue;
    return values;
}

class SettingsTableTest : public IniFolderTest
{
protected:
    // A new IniFile is made for each call, so the model comes from what is on disk now.
    RulerModel load() const { return loadRulerModel(IniFile(iniPath()), kScreen); }
};

TEST(SettingsTable, HoldsEachKeyOnceInLoadOrderSpeltAsASaveAddsIt)
{
    const std::vector<SettingKey> &table = rulerSettingKeys();
    // This must stop the test on a mismatch, because the loop below indexes kKeyRows by the
    // table's size.
    ASSERT_EQ(table.size(), std::size(kKeyRows));
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_STREQ(table[i].section, kKeyRows[i].section) << "row " << i;
        EXPECT_STREQ(table[i].key, kKeyRows[i].key) << "row " << i;
    }
}

TEST_F(SettingsTableTest, MissingFileLoadsEveryDefault)
{
    EXPECT_EQ(values(load()), defaults());
}

TEST_F(SettingsTableTest, EachKeyLoadsIntoItsOwnFieldFromItsSectionAndKeyInAnyCase)
{
    for (const KeyRow &row : kKeyRows) {
        std::vector<int> expected = defaults();
        // One field differs from the defaults at a time. For PositionX the list has -5 at index 5,
        // so a key loaded into another field shows up in two places.
        expected[row.field] = row.other;
        const QByteArray section(row.section);
        const QByteArray key(row.key);
        for (const QByteArray &line :
             {"[" + section + "]\r\n" + key, "[" + section.toUpper() + "]\r\n" + key.toUpper(),
              "[" + section.toLower() + "]\r\n" + key.toLower()}) {
            writeIni(line + "=" + QByteArray::number(row.other) + "\r\n");
            EXPECT_EQ(values(load()), expected) << line.toStdString();
        }
    }
}

// Values unlike the defaults, with an orientation and a unit no scale knows, which are
// kept as they are.
RulerModel savedModel()
{
    RulerModel model = SavedState{-5, 12, 0, Orientation{7}, Unit{0}, 640, 40}.model();
    // This assignment replaces loaded as a whole, so decimals and marker have to be set after it.
    model.loaded = storedColours(255, 65280, 16711680, false, 55);
    model.loaded.decimals = true;
    model.loaded.marker = true;
    model.magnifier = false;
    return model;
}
const RulerModel kSaved = savedModel();

struct SaveCase {
    const char *name;
    // A plain function pointer is enough because the lambdas below capture nothing.
    void (*save)(IniFile &ini, const RulerModel &model);
    QByteArray bytes; // what the save makes of a missing file
    std::vector<Field> fields;
};

TEST_F(SettingsTableTest, EachSaveWritesItsKeysInItsOrderAndWritesBackWhatItLoads)
{
    // Exit and shutdown write the same seven fields, but each is compared with a layout of its
    // own.
    const std::vector<Field> state = {kX, kY, kOnTop, kOrientation, kUnit, kWidth, kHeight};
    const SaveCase cases[] = {
        {"Exit", [](IniFile &ini, const RulerModel &m) { saveRulerStateAtExit(ini, m); },
         exitLayout(SavedState::of(kSaved)), state},
        {"shutdown", [](IniFile &ini, const RulerModel &m) { saveRulerStateAtShutdown(ini, m); },
         destroyLayout(SavedState::of(kSaved)), state},
        {"colours",
         [](IniFile &ini, const RulerModel &m) { saveColours(ini, m); },
         coloursLayout(kSaved.loaded),
         {kLine, kBackground, kFont, kTransparent, kOpacity, kDecimals, kMarker}},
        {"measure",
         [](IniFile &ini, const RulerModel &m) { saveMeasureSettings(ini, m); },
         "[Measure]\r\nMagnifier=0\r\n",
         {kMagnifier}},
    };
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without a file, so keys left by the previous save can neither shape the
        // bytes nor load back.
        QFile::remove(iniPath());
        IniFile first(iniPath());
        c.save(first, kSaved);
        EXPECT_EQ(readIni(), c.bytes);

        const RulerModel loaded = load();
        std::vector<int> expected = defaults();
        for (const Field field : c.fields)
            expected[field] = values(kSaved)[field];
        EXPECT_EQ(values(loaded), expected) << "the save's keys load back, no other key is written";

        // This save goes over the existing file. For the measure case, Magnifier=0 was loaded as
        // false and must come out as the same line again.
        IniFile second(iniPath());
        c.save(second, loaded);
        EXPECT_EQ(readIni(), c.bytes) << "what was loaded is written back unchanged";
    }
}

struct OrderCase {
    SettingSave save;
    std::vector<std::string_view> order;
    const char *keys;
};

// Fills the accessor slot of the rows below; the test compares only key names, so the field it
// returns does not matter.
int &any(RulerModel &model)
{
    return model.onTop;
}

TEST(SettingsTable, ASaveWritesItsListedKeysFirstThenItsOthersInTableOrder)
{
    const std::vector<SettingKey> table = {
        {"A", "a", fixed<0>, &any, SettingSave::RulerState},
        {"A", "b", fixed<0>, &any, SettingSave::Colours},
        {"A", "c", fixed<0>, &any, SettingSave::RulerState},
        {"A", "d", fixed<0>, &any, SettingSave::RulerState},
    };
    // Listing just d puts it first and leaves a and c in table order, giving dac. A listed key of
    // another save is skipped: b belongs to Colours, so b, c gives c and then a, d.
    const OrderCase cases[] = {
        {SettingSave::RulerState, {}, "acd"},    {SettingSave::RulerState, {"c", "d", "a"}, "cda"},
        {SettingSave::RulerState, {"d"}, "dac"}, {SettingSave::RulerState, {"b", "c"}, "cad"},
        {SettingSave::Colours, {"a", "b"}, "b"},
    };
    for (const OrderCase &c : cases) {
        std::string keys;
        for (const SettingKey *key : keysInSaveOrder(table, c.save, c.order))
            keys += key->key;
        EXPECT_EQ(keys, c.keys);
    }
}

} // namespace
