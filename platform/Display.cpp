/*
 * Tries an X connection and closes it again when QT_QPA_PLATFORM starts with xcb; any other value,
 * an unset one included, passes unchecked, and a failed try is explained on standard error.
 */
#include "platform/Display.h"

#include <QByteArray>

#include <cstdio>

#include <X11/Xlib.h>

bool DisplayAvailable()
{
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("xcb"))
        return true;
    if (Display *display = XOpenDisplay(nullptr)) {
        XCloseDisplay(display);
        return true;
    }
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty())
        std::fprintf(stderr, "Lintro ruler: cannot open the display: DISPLAY is not set.\n");
    else
        std::fprintf(stderr, "Lintro ruler: cannot open the display \"%s\" named by DISPLAY.\n",
                     name.constData());
    return false;
}
