#pragma once

#include <QImage>
#include <QRect>

#include <atomic>

// True where readScreen() can read the screen Qt shows: Qt runs on an X server that sends
// its pixels as Qt's RGB32 holds them. Elsewhere the screen is read through Qt, on Qt's
// own thread. Call on Qt's thread.
bool readsScreenOffThread();

// Reads what the screen shows in `area` (device pixels of the whole X screen) into one
// picture, on a connection of its own, so that any thread may call it while the program
// goes on. Null where the screen could not be read, or once `cancelled` came true.
QImage readScreen(const QRect &area, const std::atomic<bool> &cancelled);
