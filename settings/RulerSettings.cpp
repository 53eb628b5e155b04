#include "settings/RulerSettings.h"

#include "settings/SettingsTable.h"

namespace {

using S = RulerSettings;

// The order in which each save has always written its keys; each differs from the load
// order, and Exit and destroy differ in where Ontop goes.
const std::vector<SettingField> kExitOrder = {&S::positionX, &S::positionY, &S::onTop, &S::orientation,
                                              &S::unit,      &S::width,     &S::height};
const std::vector<SettingField> kShutdownOrder = {&S::positionX, &S::positionY, &S::orientation, &S::onTop,
                                                  &S::unit,      &S::width,     &S::height};
const std::vector<SettingField> kColourOrder = {&S::lineColour, &S::backgroundColour, &S::fontColour,
                                                &S::transparent};

void SaveKeys(IniFile &ini, const RulerSettings &settings, SettingSave save,
              const std::vector<SettingField> &order)
{
    for (const SettingKey *key : KeysInSaveOrder(RulerSettingKeys(), save, order))
        WriteKey(ini, *key, settings);
    ini.UpdateFile();
}

} // namespace

RulerSettings LoadRulerSettings(const IniFile &ini, const QRect &primary)
{
    RulerSettings settings{};
    for (const SettingKey &key : RulerSettingKeys())
        LoadKey(ini, key, primary, settings);
    return settings;
}

// A save writes only its own keys, so the part of the settings it is not given stays empty.
void SaveRulerStateAtExit(IniFile &ini, const RulerState &state)
{
    SaveKeys(ini, RulerSettings{{}, state, {}}, SettingSave::RulerState, kExitOrder);
}

void SaveRulerStateAtShutdown(IniFile &ini, const RulerState &state)
{
    SaveKeys(ini, RulerSettings{{}, state, {}}, SettingSave::RulerState, kShutdownOrder);
}

void SaveColours(IniFile &ini, const RulerColours &colours)
{
    SaveKeys(ini, RulerSettings{colours, {}, {}}, SettingSave::Colours, kColourOrder);
}

void SaveMeasureSettings(IniFile &ini, const MeasureSettings &measure)
{
    SaveKeys(ini, RulerSettings{{}, {}, measure}, SettingSave::Measure, {});
}
