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
void saveKeys(IniFile &ini, RulerModel model, SettingSave save, const std::vector<std::string_view> &order)
{
    for (const SettingKey *key : keysInSaveOrder(rulerSettingKeys(), save, order))
        writeKey(ini, *key, model);
    ini.updateFile();
}

} // namespace

RulerModel loadRulerModel(const IniFile &ini, const QRect &primary)
{
    RulerModel model;
    for (const SettingKey &key : rulerSettingKeys())
        loadKey(ini, key, primary, model);
    model.live = model.loaded;
    return model;
}

void saveRulerStateAtExit(IniFile &ini, const RulerModel &model)
{
    saveKeys(ini, model, SettingSave::RulerState, kExitOrder);
}

void saveRulerStateAtShutdown(IniFile &ini, const RulerModel &model)
{
    saveKeys(ini, model, SettingSave::RulerState, kShutdownOrder);
}

void saveColours(IniFile &ini, const RulerModel &model)
{
    saveKeys(ini, model, SettingSave::Colours, kColourOrder);
}

void saveMeasureSettings(IniFile &ini, const RulerModel &model)
{
    saveKeys(ini, model, SettingSave::Measure, {});
}
