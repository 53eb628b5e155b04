#pragma once

// True where the X server is XWayland: it hears of the pointer only over X11 windows, and
// its root window holds no picture of the screen, so every pixel read from it is black.
bool onXWayland();
