#pragma once

#include <QPoint>

// Puts the pointer at a point of the desktop in device pixels, which Qt's own warp can
// reach only every second of on a desktop scaled 2x. False where the platform cannot
// (then Qt's warp must serve).
bool warpPointer(QPoint devicePixels);
