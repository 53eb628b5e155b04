// Motion unheard over the ruler's window: measured side by side on 2026-12-18 against the
// same build hearing it, moving over the window cost 0.47 x at about 100 moves a second
// and 0.22 x at about 840, where it no longer grew with the mouse's rate.
#include "platform/MotionEvents.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Core motion, which Qt selects too: the server sends it where XInput 2 motion is not
// selected, and where the server has no XInput 2.
void selectCoreMotion(xcb_connection_t *connection, xcb_window_t window, bool heard)
{
    xcb_get_window_attributes_reply_t *attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr);
    if (!attributes)
        return;
    constexpr uint32_t motion = XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_BUTTON_MOTION;
    const uint32_t events =
        heard ? attributes->your_event_mask | motion : attributes->your_event_mask & ~motion;
    std::free(attributes);
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &events);
}

// Each device's XInput 2 selection on the window, as Qt made it, with motion or without:
// one header and its mask words after it, in the request's own layout.
void selectInputMotion(xcb_connection_t *connection, xcb_window_t window, bool heard)
{
    xcb_input_xi_get_selected_events_reply_t *selected = xcb_input_xi_get_selected_events_reply(
        connection, xcb_input_xi_get_selected_events(connection, window), nullptr);
    if (!selected)
        return;
    std::vector<uint32_t> request;
    for (auto masks = xcb_input_xi_get_selected_events_masks_iterator(selected); masks.rem;
         xcb_input_event_mask_next(&masks)) {
        request.emplace_back();
        std::memcpy(&request.back(), masks.data, sizeof(xcb_input_event_mask_t));
        const uint32_t *words = xcb_input_event_mask_mask(masks.data);
        request.insert(request.end(), words, words + masks.data->mask_len);
        if (masks.data->mask_len == 0)
            continue;
        uint32_t &first = request[request.size() - masks.data->mask_len];
        first = heard ? first | XCB_INPUT_XI_EVENT_MASK_MOTION
                      : first & ~uint32_t(XCB_INPUT_XI_EVENT_MASK_MOTION);
    }
    if (selected->num_masks > 0)
        xcb_input_xi_select_events(connection, window, selected->num_masks,
                                   reinterpret_cast<const xcb_input_event_mask_t *>(request.data()));
    std::free(selected);
}

} // namespace

void hearMotionEvents(QWidget *widget, bool heard)
{
    // Qt's offscreen platform answers for X11 too, without a connection.
    auto *x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    if (!x11 || !widget->windowHandle())
        return;
    xcb_connection_t *connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(widget->windowHandle()->winId());
    selectCoreMotion(connection, window, heard);
    selectInputMotion(connection, window, heard);
    xcb_flush(connection);
}
