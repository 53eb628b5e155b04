#pragma once

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>

// The desktop's screenshot portal (org.freedesktop.portal.Screenshot on the session bus),
// which pictures the screen where the X server cannot: under XWayland its root window
// holds no picture.

// Asks the portal for a picture of the whole desktop, without a dialog, and returns at
// once; `taken` runs once, from the event loop, with the picture as the portal gave it,
// or null where the portal refused, failed, is not on the bus or gave no answer within
// two seconds. The file the portal wrote for the request is removed once read, also
// after a late answer, and after the returned object is deleted: `taken` then does not run.
std::unique_ptr<QObject> askScreenshotPortal(std::function<void(QImage)> taken);
