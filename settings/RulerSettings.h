#pragma once

#include "platform/Canvas.h"
#include "settings/IniFile.h"
#include "settings/RulerCodes.h"
#include "settings/SettingsPath.h"

#include <QRect>

// Everything the ruler loads from Ruler.ini.
struct TRulerSettings {
    TColor LineColor;
    TColor BackgroundColor;
    TColor FontColor;
    bool Transparent;
    int OnTop;
    int PositionX;
    int PositionY;
    TOrientation Orientation;
    TMeasureUnit MeasureUnit;
    int SizeW;
    int SizeH;
};

// The defaults, with the position taken from the primary screen's size and corner.
TRulerSettings DefaultRulerSettings(const QRect &primary);

// Reads the eleven keys in their load order, each falling back on its default.
TRulerSettings LoadRulerSettings(const TIniFile &ini, const QRect &primary);

// The seven keys that the Exit command and the destroy handler save.
struct TRulerState {
    int PositionX;
    int PositionY;
    int OnTop;
    TOrientation Orientation;
    TMeasureUnit MeasureUnit;
    int SizeW;
    int SizeH;
};

// Each save is one update of the file, with its keys in the order below.
// Exit order: position, Ontop, orientation, unit, size.
void SaveRulerStateOnExit(TIniFile &ini, const TRulerState &state);
// Destroy order: position, orientation, Ontop, unit, size.
void SaveRulerStateOnDestroy(TIniFile &ini, const TRulerState &state);

// The four ColorSettings keys that the Options dialog's OK saves.
void SaveColours(TIniFile &ini, TColor line, TColor background, TColor font, bool transparent);
