#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// The monitors' rectangles as Qt reports them, the primary first.
QList<QRect> ScreenRects();
// The primary monitor's rectangle; empty without one.
QRect PrimaryScreenRect();

// Pixels of the ruler kept on a screen after a release.
constexpr int kScreenMargin = 16;

// The window pulled back so that kScreenMargin of its columns and rows stay on the
// screen; the four rules run in order and never change the size.
QRect ClampedToScreen(QRect window, const QRect &screen);

// The screen whose rectangle lies nearest to the window's middle; the first of equals
// wins, so the primary one when it comes first. The list must not be empty.
QRect NearestScreen(const QRect &window, const QList<QRect> &screens);

// A window that keeps kScreenMargin columns and rows on some screen stays where it is;
// any other is clamped to the nearest screen. No screens leave it as it is.
QRect ClampedToScreens(const QRect &window, const QList<QRect> &screens);

// A saved place that shows nothing on any screen is brought in as a release would;
// one that shows any part of the ruler is kept.
QRect StartPlace(const QRect &window, const QList<QRect> &screens);

// Where Home puts the ruler's top-left corner: near the middle of the primary screen.
QPoint HomePlace(const QRect &primary);
