#include "settings/RulerSettings.h"

#include "settings/SettingsTable.h"

namespace {

// The order in which each save has always written its keys; each differs from the load
// order, and Exit and destroy differ in where Ontop goes.
const std::vector<std::string_view> kExitOrder = {"PositionX", "PositionY", "Ontop", "StartRuler",
                                                  "StartMes",  "sizew",     "sizeh"};
const std::vector<std::string_view> kShutdownOrder = {"PositionX", "PositionY", "StartRuler", "Ontop",
                                                      "StartMes",  "sizew",     "sizeh"};
const std::vector<std::string_view> kColourOrder = {"linecolor", "Backgroundcolor", "Fontcolor",
                                                    "Transparent"};

// The table's rows reach their fields through the references they load into: a save
// works on its own copy of the model.
void SaveKeys(IniFile &ini, RulerModel model, SettingSave save, const std::vector<std::string_view> &order)
{
    for (const SettingKey *key : KeysInSaveOrder(RulerSettingKeys(), save, order))
        WriteKey(ini, *key, model);
    ini.UpdateFile();
}

} // namespace

RulerModel LoadRulerModel(const IniFile &ini, const QRect &primary)
{
    RulerModel model;
    for (const SettingKey &key : RulerSettingKeys())
        LoadKey(ini, key, primary, model);
    model.live = model.loaded;
    return model;
}

void SaveRulerStateAtExit(IniFile &ini, const RulerModel &model)
{
    SaveKeys(ini, model, SettingSave::RulerState, kExitOrder);
}

void SaveRulerStateAtShutdown(IniFile &ini, const RulerModel &model)
{
    SaveKeys(ini, model, SettingSave::RulerState, kShutdownOrder);
}

void SaveColours(IniFile &ini, const RulerModel &model)
{
    SaveKeys(ini, model, SettingSave::Colours, kColourOrder);
}

void SaveMeasureSettings(IniFile &ini, const RulerModel &model)
{
    SaveKeys(ini, model, SettingSave::Measure, {});
}
