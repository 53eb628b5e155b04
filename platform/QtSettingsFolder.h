#pragma once

// Sends the settings Qt keeps for itself (the colour dialog's custom colours) to a
// temporary folder made at the first call, so a run leaves no file but Ruler.ini. Call
// before Qt first reads them.
void keepQtSettingsOutOfHome();

// Removes that folder; safe to call from any thread, and more than once.
void removeQtSettingsFolder();
