#pragma once

#include <QWidget>

#include <functional>

// What the program hears when its display goes away under it. Where Qt has no X11
// connection (another platform, or a build without X11) nothing is watched.

// Runs `onLost` once, on the GUI thread, when the connection to the display has broken
// and Qt is about to end the process, before anything of the program is torn down;
// `onLost` may end the process itself.
void watchDisplayLoss(std::function<void()> onLost);
// Ends that watch.
void stopWatchingDisplayLoss();

// Runs `onDestroyed` from the event loop when another program destroys the native window
// of `window`; the watch lasts as long as `window`.
void watchWindowDestroyed(QWidget *window, std::function<void()> onDestroyed);
