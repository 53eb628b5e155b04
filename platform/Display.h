#pragma once

// True when the X display the run will use can be opened, or when the run does not use
// X11. Otherwise says on standard error, in one line, that the display named by DISPLAY
// cannot be opened. Call before the application object is created: Qt aborts with
// advice that does not help.
bool DisplayAvailable();
