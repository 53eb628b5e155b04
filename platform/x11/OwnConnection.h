#pragma once

#include <xcb/xcb.h>

#include <memory>

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

// A connection of its own to the display DISPLAY names, and its default screen in
// `root`; none when it cannot be opened.
Connection connectToDisplay(xcb_screen_t *root);
