#pragma once

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>

// Device pixels per Qt pixel, one scale for the whole desktop as X11 has it: 1 unless
// the desktop is scaled (QT_SCALE_FACTOR=2, a 2x monitor).
qreal desktopScale();

// The mouse cursor's position in device pixels, wherever it is on the screen, read
// from the server at this moment.
QPoint cursorPosition();

// Puts the pointer there, in device pixels.
void moveCursorTo(QPoint devicePixels);

// The same for a poll that runs many times a second: on X11 it is the place of the
// last move the server reported, warps included, and asks the server nothing. None
// while the pointer is where the display cannot follow it: under XWayland, over a
// native Wayland window or the bare desktop.
std::optional<QPoint> polledCursorPosition();

// Calls onMotion from the event loop, while context lives, whenever the pointer has
// moved or was warped, and onLost once if the platform stops reporting motion; from then
// on both reads ask Qt. Only X11 reports motion: elsewhere nothing is watched and the
// result is false.
bool watchPointerMotion(QObject *context, std::function<void()> onMotion, std::function<void()> onLost);

// Until released, motion is neither reported nor heard: the moves wait in the platform's
// queue and wake nothing. A watch that is lost meanwhile holds nothing any more.
void holdPointerMotion();
// Takes in the moves that came while held, reporting none of them to the watchers: true
// if the pointer moved, or went where the display cannot follow it, meanwhile.
bool releasePointerMotion();

// Replaces where both read from; an empty function restores the real pointer.
void setCursorPositionSource(std::function<std::optional<QPoint>()> source);
