#pragma once

#include <QPoint>

#include <functional>

// The mouse cursor's position in screen pixels, wherever it is on the screen, read
// from the server at this moment.
QPoint GetCursorPos();

// The same for a poll that runs many times a second: on X11 it asks the server only
// after the pointer has moved (XInput 2 raw motion) and, to catch warps that raise no
// motion, at most every kWarpCheckMs while it rests.
QPoint PollCursorPos();

// Replaces where both read from; an empty function restores the real pointer.
void SetCursorPosSource(std::function<QPoint()> source);

constexpr int kWarpCheckMs = 200;
