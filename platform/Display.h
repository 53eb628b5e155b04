#pragma once

#include <QByteArray>

// The Qt platform the program needs, where it is built for one: "xcb" where X11 is built
// in, also in a Wayland session, as placing the window and reading the pointer anywhere
// need X11; empty elsewhere, for Qt's own choice.
QByteArray nativeQtPlatform();

// True when the display of the Qt platform `platform` can be opened and Qt can paint on
// it, or when there is nothing to check. Otherwise says on standard error, in one line,
// that the display named by DISPLAY cannot be opened, or cannot be painted on. Call before
// the application object is created: Qt aborts with advice that does not help, or shows
// blank windows.
bool displayAvailable(const QByteArray &platform);
