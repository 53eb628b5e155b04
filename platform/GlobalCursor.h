#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

// The mouse cursor's position in screen pixels, wherever it is on the screen, read
// from the server at this moment.
QPoint GetCursorPos();

// The same for a poll that runs many times a second: on X11 it asks the server only
// after the pointer has moved (XInput 2 raw motion) and, to catch warps that raise no
// motion, when kWarpCheckMs / 2 or more have passed since it last asked.
QPoint PollCursorPos();

// Calls onMotion from the event loop, while context lives, whenever the pointer has
// moved. Only X11 reports motion: elsewhere nothing is watched and the result is false.
bool WatchPointerMotion(QObject *context, std::function<void()> onMotion);

// Replaces where both read from; an empty function restores the real pointer.
void SetCursorPosSource(std::function<QPoint()> source);

// A warp moves the pointer without any motion report; a poll catches it within this time.
constexpr int kWarpCheckMs = 200;
