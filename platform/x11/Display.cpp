#include "platform/Display.h"

#include <cstdio>

#include <xcb/xcb.h>

QByteArray NativeQtPlatform()
{
    return QByteArrayLiteral("xcb");
}

bool DisplayAvailable(const QByteArray &platform)
{
    // Qt takes a platform's name without regard to case.
    if (!platform.toLower().startsWith("xcb"))
        return true;
    xcb_connection_t *display = xcb_connect(nullptr, nullptr);
    const bool opened = !xcb_connection_has_error(display);
    xcb_disconnect(display);
    if (opened)
        return true;
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty())
        std::fprintf(stderr, "Lintro ruler: cannot open the display: DISPLAY is not set.\n");
    else
        std::fprintf(stderr, "Lintro ruler: cannot open the display \"%s\" named by DISPLAY.\n",
                     name.constData());
    return false;
}
