// Ends every RECORD recording on the X display that DISPLAY names, from outside, as a
// client killed by the user or a dying session would: each enabled recording context is
// looked for among the first resource ids of every client, and the client that made it
// is killed, which frees the context and so ends its recording. Prints how many ended;
// exits with 1 when none was found.
#include <xcb/record.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// A recording context is among the first ids its client makes.
constexpr uint32_t kIdsPerClient = 16;
// Resource ids use the low 29 bits; the client's number stands above the mask's bits.
constexpr uint32_t kIdLimit = 1u << 29;

using Query = std::pair<uint32_t, xcb_record_get_context_cookie_t>;

std::vector<Query> askEveryClient(xcb_connection_t *connection)
{
    const uint32_t mask = xcb_get_setup(connection)->resource_id_mask;
    const uint32_t clientStep = mask + 1;
    const uint32_t idStep = mask & (~mask + 1);
    std::vector<Query> queries;
    for (uint32_t base = clientStep; base < kIdLimit; base += clientStep)
        for (uint32_t k = 0; k < kIdsPerClient; ++k)
            queries.emplace_back(base | (k * idStep),
                                 xcb_record_get_context(connection, base | (k * idStep)));
    return queries;
}

} // namespace

int main()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const xcb_query_extension_reply_t *record =
        xcb_connection_has_error(connection) ? nullptr : xcb_get_extension_data(connection, &xcb_record_id);
    if (!record || !record->present) {
        std::fprintf(stderr, "end_recording: no display with RECORD\n");
        return 2;
    }
    int ended = 0;
    for (const auto &[id, cookie] : askEveryClient(connection)) {
        xcb_generic_error_t *error = nullptr;
        xcb_record_get_context_reply_t *context = xcb_record_get_context_reply(connection, cookie, &error);
        if (context && context->enabled) {
            xcb_kill_client(connection, id);
            ++ended;
        }
        std::free(context);
        std::free(error);
    }
    // A round trip, so every kill has been carried out before the caller looks.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    std::printf("recordings ended: %d\n", ended);
    return ended > 0 ? 0 : 1;
}
