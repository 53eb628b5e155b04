#pragma once

#include <QPoint>
#include <QWidget>

#include <optional>

// Where the window system has the window's top-left corner now, in Qt's pixels, asked of
// it at this moment; none where the platform cannot tell (then Qt's own belief stands).
// Qt believes a window went where it was asked until the window system says otherwise,
// and a window manager that refuses a move may say nothing at all.
std::optional<QPoint> windowPlaceOnScreen(const QWidget *window);
