// Measures how long a window takes to open: from the first key press the X server hears
// of to the mapping of an override-redirect window, as this program hears of each.
// Prints "ready" once it listens, then the milliseconds, and ends. run-bench.sh presses
// the key between the two, so no tool's start-up counts.
#include <xcb/record.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint8_t kFromServer = 0;

// Starts recording key presses and the mapping of windows; a window's mapping is told
// only to those who listen on its parent, so `control` listens on the root.
std::optional<xcb_record_enable_context_cookie_t> record(xcb_connection_t *control, xcb_connection_t *data)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(control)).data->root;
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(control, root, XCB_CW_EVENT_MASK, &events);
    xcb_record_range_t ranges[2] = {};
    ranges[0].device_events = {XCB_KEY_PRESS, XCB_KEY_PRESS};
    ranges[1].delivered_events = {XCB_MAP_NOTIFY, XCB_MAP_NOTIFY};
    const xcb_record_client_spec_t everyone = XCB_RECORD_CS_ALL_CLIENTS;
    const xcb_record_context_t context = xcb_generate_id(control);
    xcb_generic_error_t *refused = xcb_request_check(
        control, xcb_record_create_context_checked(control, context, 0, 1, 2, &everyone, ranges));
    if (refused) {
        std::free(refused);
        return std::nullopt;
    }
    const xcb_record_enable_context_cookie_t recorded = xcb_record_enable_context(data, context);
    xcb_flush(data);
    return recorded;
}

} // namespace

int main()
{
    xcb_connection_t *control = xcb_connect(nullptr, nullptr);
    xcb_connection_t *data = xcb_connect(nullptr, nullptr);
    const auto recorded = xcb_connection_has_error(control) || xcb_connection_has_error(data)
                              ? std::nullopt
                              : record(control, data);
    if (!recorded) {
        std::fprintf(stderr, "open_timer: no display with RECORD\n");
        return 1;
    }
    std::puts("ready");
    std::fflush(stdout);
    std::optional<Clock::time_point> pressed;
    // Each reply carries what was recorded since the last, as 32-byte core events.
    while (void *reply = xcb_wait_for_reply(data, recorded->sequence, nullptr)) {
        const auto now = Clock::now();
        const auto *chunk = static_cast<xcb_record_enable_context_reply_t *>(reply);
        const uint8_t *events = xcb_record_enable_context_data(chunk);
        const int length = chunk->category == kFromServer ? xcb_record_enable_context_data_length(chunk) : 0;
        for (int at = 0; at + 32 <= length; at += 32) {
            const uint8_t type = events[at] & 0x7F;
            xcb_map_notify_event_t mapped;
            std::memcpy(&mapped, events + at, sizeof mapped);
            if (type == XCB_KEY_PRESS && !pressed) {
                pressed = now;
            } else if (type == XCB_MAP_NOTIFY && mapped.override_redirect && pressed) {
                std::printf("%.0f\n", std::chrono::duration<double, std::milli>(now - *pressed).count());
                return 0;
            }
        }
        std::free(reply);
    }
    return 1;
}
