#pragma once

#include "settings/Colour.h"
#include "settings/IniFile.h"
#include "settings/RulerCodes.h"
#include "settings/SettingsPath.h"

#include <QRect>

// The ruler's opacity in whole percent, from the most see-through Options offers to opaque.
constexpr int kLeastOpacity = 30;
constexpr int kFullOpacity = 100;

// What the Options dialog's OK saves: the four ColorSettings keys and the opacity.
struct RulerColours {
    TColor lineColour;
    TColor backgroundColour;
    TColor fontColour;
    bool transparent;
    int opacity; // kLeastOpacity..kFullOpacity; it takes a compositor to show
};

// The seven keys that the Exit command and the end of the run save.
struct RulerState {
    int positionX;
    int positionY;
    int onTop;
    Orientation orientation;
    Unit unit;
    int width;
    int height;
};

// What measure mode's Z saves: whether the lens shows.
struct MeasureSettings {
    bool magnifier;
};

// Everything the ruler loads from Ruler.ini.
struct RulerSettings : RulerColours, RulerState, MeasureSettings {
};

// Reads every key in its load order, each falling back on its default; the default
// position is taken from the primary screen's size and corner.
RulerSettings LoadRulerSettings(const IniFile &ini, const QRect &primary);

// Each save is one update of the file, with its keys in the order below.
// Exit order: position, Ontop, orientation, unit, size.
void SaveRulerStateAtExit(IniFile &ini, const RulerState &state);
// Shutdown order: position, orientation, Ontop, unit, size.
void SaveRulerStateAtShutdown(IniFile &ini, const RulerState &state);
// Colour order: line, background, font, Transparent, then the opacity.
void SaveColours(IniFile &ini, const RulerColours &colours);
// The one key of the [Measure] section.
void SaveMeasureSettings(IniFile &ini, const MeasureSettings &measure);
