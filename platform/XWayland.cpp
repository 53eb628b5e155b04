#include "platform/XWayland.h"

#include <QGuiApplication>
#include <QScreen>

// XWayland names its RandR outputs so; the X server itself does not say what it is.
bool onXWayland()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen && screen->name().startsWith(QLatin1String("XWAYLAND"));
}
