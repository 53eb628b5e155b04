/*
 * Asks the X server where a window's top-left corner stands on the root window and turns the
 * answer from device pixels into Qt's; the result is empty without a connection, a native window
 * or a reply.
 */
#include "platform/WindowPlace.h"

#include "platform/GlobalCursor.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

std::optional<QPoint> windowPlaceOnScreen(const QWidget *window)
{
    // Other platforms may offer the interface without a connection to an X server.
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    // winId() would create a native window where there is none, so this test must come first.
    if (!connection || !window->testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_translate_coordinates_reply_t *reply = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, screen->root, 0, 0), nullptr);
    if (!reply)
        return std::nullopt;
    const QPoint device(reply->dst_x, reply->dst_y);
    std::free(reply);
    return (QPointF(device) / desktopScale()).toPoint();
}
