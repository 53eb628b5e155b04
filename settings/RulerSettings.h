#pragma once

#include "core/RulerModel.h"
#include "settings/IniFile.h"
#include "settings/SettingsPath.h"

#include <QRect>

// Reads every key in its load order into a model, each falling back on its default; the
// default position is taken from the primary screen's size and corner.
RulerModel loadRulerModel(const IniFile &ini, const QRect &primary);

// Each save is one update of the file, with its keys in the order below.
// Exit order: position, Ontop, orientation, unit, size.
void saveRulerStateAtExit(IniFile &ini, const RulerModel &model);
// Shutdown order: position, orientation, Ontop, unit, size.
void saveRulerStateAtShutdown(IniFile &ini, const RulerModel &model);
// The loaded colours, in the order line, background, font, Transparent, then the opacity.
void saveColours(IniFile &ini, const RulerModel &model);
// The one key of the [Measure] section, the lens.
void saveMeasureSettings(IniFile &ini, const RulerModel &model);
