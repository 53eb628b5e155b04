// A window manager that maps every window and refuses every move and resize without a
// word, as the XWayland window manager of some compositors does. Prints "ready" once it
// manages the screen.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

int main()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection))
        return 1;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const uint32_t redirect = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_generic_error_t *refused =
        xcb_request_check(connection, xcb_change_window_attributes_checked(connection, screen->root,
                                                                           XCB_CW_EVENT_MASK, &redirect));
    if (refused) {
        std::fprintf(stderr, "another window manager runs\n");
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        if ((event->response_type & 0x7F) == XCB_MAP_REQUEST)
            xcb_map_window(connection, reinterpret_cast<xcb_map_request_event_t *>(event)->window);
        std::free(event);
        xcb_flush(connection);
    }
    return 0;
}
