#pragma once

// True while a compositor blends the desktop's windows, so that a window's transparent
// pixels show what lies beneath; false where none runs or the platform cannot tell.
bool compositorRuns();
