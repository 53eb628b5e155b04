#include "settings/RulerSettings.h"

#include "platform/Rounding.h"

#include <initializer_list>

namespace {

const QString kColorSettings = QStringLiteral("ColorSettings");
const QString kOntop = QStringLiteral("Ontop");
const QString kPosition = QStringLiteral("Position");
const QString kOrientation = QStringLiteral("Orientation");
const QString kRulerSize = QStringLiteral("RulerSize");

enum class StateKey { PositionX, PositionY, OnTop, Orientation, MeasureUnit, SizeW, SizeH };

void WriteStateKey(TIniFile &ini, const TRulerState &state, StateKey key)
{
    switch (key) {
    case StateKey::PositionX:
        return ini.WriteInteger(kPosition, QStringLiteral("PositionX"), state.PositionX);
    case StateKey::PositionY:
        return ini.WriteInteger(kPosition, QStringLiteral("PositionY"), state.PositionY);
    case StateKey::OnTop:
        return ini.WriteInteger(kOntop, QStringLiteral("Ontop"), state.OnTop);
    case StateKey::Orientation:
        return ini.WriteInteger(kOrientation, QStringLiteral("StartRuler"),
                                static_cast<int>(state.Orientation));
    case StateKey::MeasureUnit:
        return ini.WriteInteger(kOrientation, QStringLiteral("StartMes"),
                                static_cast<int>(state.MeasureUnit));
    case StateKey::SizeW:
        return ini.WriteInteger(kRulerSize, QStringLiteral("sizew"), state.SizeW);
    case StateKey::SizeH:
        return ini.WriteInteger(kRulerSize, QStringLiteral("sizeh"), state.SizeH);
    }
}

void SaveRulerState(TIniFile &ini, const TRulerState &state, std::initializer_list<StateKey> order)
{
    for (const StateKey key : order)
        WriteStateKey(ini, state, key);
    ini.UpdateFile();
}

} // namespace

TRulerSettings DefaultRulerSettings(const QRect &primary)
{
    return TRulerSettings{
        0x00404000,
        0x00808040,
        0x00C0C0C0,
        true,
        1,
        primary.left() + Nearest(primary.width() * 0.5 - 75),
        primary.top() + Nearest(primary.height() * 0.5 - 30),
        TOrientation::Horizontal,
        TMeasureUnit::Pixels,
        300,
        90,
    };
}

TRulerSettings LoadRulerSettings(const TIniFile &ini, const QRect &primary)
{
    const TRulerSettings def = DefaultRulerSettings(primary);
    TRulerSettings s = def;
    s.LineColor = ini.ReadInteger(kColorSettings, QStringLiteral("linecolor"), def.LineColor);
    s.BackgroundColor =
        ini.ReadInteger(kColorSettings, QStringLiteral("Backgroundcolor"), def.BackgroundColor);
    s.OnTop = ini.ReadInteger(kOntop, QStringLiteral("Ontop"), def.OnTop);
    s.Transparent = ini.ReadBool(kColorSettings, QStringLiteral("Transparent"), def.Transparent);
    s.FontColor = ini.ReadInteger(kColorSettings, QStringLiteral("fontcolor"), def.FontColor);
    s.PositionX = ini.ReadInteger(kPosition, QStringLiteral("PositionX"), def.PositionX);
    s.PositionY = ini.ReadInteger(kPosition, QStringLiteral("PositionY"), def.PositionY);
    s.Orientation = static_cast<TOrientation>(
        ini.ReadInteger(kOrientation, QStringLiteral("StartRuler"), static_cast<int>(def.Orientation)));
    s.MeasureUnit = static_cast<TMeasureUnit>(
        ini.ReadInteger(kOrientation, QStringLiteral("StartMes"), static_cast<int>(def.MeasureUnit)));
    s.SizeW = ini.ReadInteger(kRulerSize, QStringLiteral("sizew"), def.SizeW);
    s.SizeH = ini.ReadInteger(kRulerSize, QStringLiteral("sizeh"), def.SizeH);
    return s;
}

void SaveRulerStateOnExit(TIniFile &ini, const TRulerState &state)
{
    SaveRulerState(ini, state,
                   {StateKey::PositionX, StateKey::PositionY, StateKey::OnTop, StateKey::Orientation,
                    StateKey::MeasureUnit, StateKey::SizeW, StateKey::SizeH});
}

void SaveRulerStateOnDestroy(TIniFile &ini, const TRulerState &state)
{
    SaveRulerState(ini, state,
                   {StateKey::PositionX, StateKey::PositionY, StateKey::Orientation, StateKey::OnTop,
                    StateKey::MeasureUnit, StateKey::SizeW, StateKey::SizeH});
}

void SaveColours(TIniFile &ini, TColor line, TColor background, TColor font, bool transparent)
{
    ini.WriteInteger(kColorSettings, QStringLiteral("linecolor"), line);
    ini.WriteInteger(kColorSettings, QStringLiteral("Backgroundcolor"), background);
    ini.WriteInteger(kColorSettings, QStringLiteral("Fontcolor"), font);
    ini.WriteBool(kColorSettings, QStringLiteral("Transparent"), transparent);
    ini.UpdateFile();
}
