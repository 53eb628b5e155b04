#pragma once

#include "core/RulerCodes.h"

#include <QColor>
#include <QPoint>
#include <QSize>

// The ruler's opacity in whole percent, from the most see-through Options offers to opaque.
constexpr int kLeastOpacity = 30;
constexpr int kFullOpacity = 100;

// The colours the ruler draws in, its opacity and how its readout reads: what the Options
// dialog edits and saves.
struct RulerColours {
    QColor lineColour;
    QColor backgroundColour;
    QColor fontColour;
    // Only carried from the file to Options and back.
    bool transparent = false;
    int opacity = kFullOpacity; // kLeastOpacity..kFullOpacity; it takes a compositor to show
    // Millimetres and inches read to two places.
    bool decimals = false;
    // A line across the ruler stands where the pointer is along it.
    bool marker = false;
};

// The ruler's state: what Ruler.ini keeps, and the colours on show. The application owns
// it; the ruler window draws from it and changes it, and the settings load and save it.
struct RulerModel {
    // Where the ruler was last put, as saved.
    QPoint place;
    // The saved size, which runs ahead of the window while its start end is dragged.
    QSize size;
    Orientation orientation{};
    Unit unit{};
    // 1 keeps the ruler on top; any other number, as a hand-edited file may hold, does not.
    int onTop = 0;
    // The colours and opacity as loaded, or as Options' OK saved them last.
    RulerColours loaded;
    // The colours and opacity on show: the loaded ones at each showing, then each one
    // chosen in Options, whether its OK saves it or not; an opacity only until Cancel.
    RulerColours live;
    // Set once Options' OK has saved the colours; nothing clears it.
    bool coloursApplied = false;
    // Whether measure mode shows its lens, as loaded or as Z last chose.
    bool magnifier = true;

    // Each showing of the ruler puts the loaded colours back on show, a colour that was
    // chosen in Options and cancelled too.
    void showLoadedColours()
    {
        const QColor background = loadedBackground();
        live = loaded;
        live.backgroundColour = background;
    }
    // Options opens with the saved readout options: one ticked and not saved by OK, though
    // a colour chosen after it carried it on show, waits for OK.
    void showLoadedReadoutOptions()
    {
        live.decimals = loaded.decimals;
        live.marker = loaded.marker;
    }
    // Cancel in Options puts the saved opacity back on show.
    void showLoadedOpacity() { live.opacity = loaded.opacity; }
    // OK in Options saves these colours: they become the ruler's own.
    void applyColours(const RulerColours &saved)
    {
        loaded = live = saved;
        coloursApplied = true;
    }
    // Once colours were applied, the loaded background follows the live one.
    QColor loadedBackground() const
    {
        return coloursApplied ? live.backgroundColour : loaded.backgroundColour;
    }

    bool staysOnTop() const { return onTop == 1; }
};
