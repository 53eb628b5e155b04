#include "settings/RulerSettings.h"

#include "settings/SettingsTable.h"

namespace {

using S = TRulerSettings;

// The order in which each save has always written its keys; each differs from the load
// order, and Exit and destroy differ in where Ontop goes.
const std::vector<TSettingField> kExitOrder = {&S::PositionX,   &S::PositionY, &S::OnTop, &S::Orientation,
                                               &S::MeasureUnit, &S::SizeW,     &S::SizeH};
const std::vector<TSettingField> kDestroyOrder = {&S::PositionX,   &S::PositionY, &S::Orientation, &S::OnTop,
                                                  &S::MeasureUnit, &S::SizeW,     &S::SizeH};
const std::vector<TSettingField> kColourOrder = {&S::LineColor, &S::BackgroundColor, &S::FontColor,
                                                 &S::Transparent};

void SaveKeys(TIniFile &ini, const TRulerSettings &settings, TSettingSave save,
              const std::vector<TSettingField> &order)
{
    for (const TSettingKey *key : KeysInSaveOrder(RulerSettingKeys(), save, order))
        WriteKey(ini, *key, settings);
    ini.UpdateFile();
}

} // namespace

TRulerSettings LoadRulerSettings(const TIniFile &ini, const QRect &primary)
{
    TRulerSettings settings{};
    for (const TSettingKey &key : RulerSettingKeys())
        LoadKey(ini, key, primary, settings);
    return settings;
}

// A save writes only its own keys, so the part of the settings it is not given stays empty.
void SaveRulerStateOnExit(TIniFile &ini, const TRulerState &state)
{
    SaveKeys(ini, TRulerSettings{{}, state, {}}, TSettingSave::RulerState, kExitOrder);
}

void SaveRulerStateOnDestroy(TIniFile &ini, const TRulerState &state)
{
    SaveKeys(ini, TRulerSettings{{}, state, {}}, TSettingSave::RulerState, kDestroyOrder);
}

void SaveColours(TIniFile &ini, const TRulerColours &colours)
{
    SaveKeys(ini, TRulerSettings{colours, {}, {}}, TSettingSave::Colours, kColourOrder);
}

void SaveMeasureSettings(TIniFile &ini, const TMeasureSettings &measure)
{
    SaveKeys(ini, TRulerSettings{{}, {}, measure}, TSettingSave::Measure, {});
}
