#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// The monitors' rectangles as Qt reports them, the primary first.
QList<QRect> screenRects();
// The primary monitor's rectangle; empty without one.
QRect primaryScreenRect();

// Pixels of the ruler kept on a screen after a release.
constexpr int kScreenMargin = 16;

// The window pulled back so that kScreenMargin of its columns and rows stay on the
// screen; the four rules run in order and never change the size.
QRect clampedToScreen(QRect window, const QRect &screen);

// The screen whose rectangle lies nearest to the window's middle; the first of equals
// wins, so the primary one when it comes first. The list must not be empty.
QRect nearestScreen(const QRect &window, const QList<QRect> &screens);

// A window that keeps kScreenMargin columns and rows on some screen stays where it is;
// any other is clamped to the nearest screen. No screens leave it as it is.
QRect clampedToScreens(const QRect &window, const QList<QRect> &screens);

// A saved place that shows nothing on any screen is brought in as a release would;
// one that shows any part of the ruler is kept.
QRect startPlace(const QRect &window, const QList<QRect> &screens);

// Where Home puts the ruler's top-left corner: near the middle of the primary screen.
QPoint homePlace(const QRect &primary);

// The whole desktop, the union of all screens, in Qt's pixels.
QRect desktopRect();

// A window side may reach this length even beyond a smaller desktop: the ruler's own
// lengths (a stretch reaches 1209 pixels, a millimetre scale labels up to 1600) stay
// drawable on a small screen, and a picture of it stays a few megabytes.
constexpr int kSideFloor = 2048;

// A side length kept within 1 and the desktop's side (or kSideFloor, when larger), so
// that no value of a hand-edited settings file makes a window of any size.
int boundedSide(int side, int desktopSide);

// A window coordinate kept within the signed 16 bits that X11 carries, far enough from
// the integer limits that adding any side length cannot overflow.
int boundedCoordinate(int coordinate);

// The window's place and size with both kept within those bounds.
QRect boundedWindow(int left, int top, int width, int height);

// A point of the desktop in device pixels, from Qt's pixels, and back.
QPoint toDevicePixels(QPoint qtPixels);
QPoint toQtPixels(QPoint devicePixels);
