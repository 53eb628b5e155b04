/*
 * Moves the pointer over Qt's own connection; true means the request was sent, not that the
 * pointer moved.
 */
#include "platform/PointerWarp.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

bool warpPointer(QPoint devicePixels)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return false;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    // No source window makes the move unconditional; the root as destination makes the coordinates
    // absolute.
    xcb_warp_pointer(connection, XCB_NONE, screen->root, 0, 0, 0, 0, static_cast<int16_t>(devicePixels.x()),
                     static_cast<int16_t>(devicePixels.y()));
    xcb_flush(connection);
    return true;
}
