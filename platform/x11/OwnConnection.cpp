/*
 * Opens an X connection that its unique_ptr closes, and copies out its screen.
 */
#include "platform/x11/OwnConnection.h"

Connection connectToDisplay(xcb_screen_t *root)
{
    int screen = 0;
    Connection connection(xcb_connect(nullptr, &screen), &xcb_disconnect);
    // xcb_connect returns an object even when it fails.
    if (xcb_connection_has_error(connection.get()))
        return Connection(nullptr, &xcb_disconnect);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    // Stops at the last screen, so `screens.data` stays valid.
    for (; screen > 0 && screens.rem > 1; --screen)
        xcb_screen_next(&screens);
    *root = *screens.data;
    return connection;
}
