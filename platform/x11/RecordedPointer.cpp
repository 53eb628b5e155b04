#include "platform/PointerWatch.h"
#include "platform/XWayland.h"
#include "platform/x11/OwnConnection.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>

#include <xcb/record.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The kinds of data a recording sends, as the RECORD protocol numbers them.
constexpr uint8_t kFromServer = 0;
constexpr uint8_t kEndOfData = 5;
// A pause in the motion this long is taken for the pointer having stopped.
constexpr int kRestMs = 50;

// A connection of its own with the RECORD extension; none without it.
Connection connectWithRecord(xcb_screen_t *root)
{
    Connection connection = connectToDisplay(root);
    if (!connection)
        return connection;
    const xcb_query_extension_reply_t *record = xcb_get_extension_data(connection.get(), &xcb_record_id);
    if (!record || !record->present)
        return Connection(nullptr, &xcb_disconnect);
    return connection;
}

// Hears of every pointer move, warps included, through the X server's RECORD extension:
// the server sends each move's place as it happens, so a pointer at rest costs nothing
// and a moving one no round trip. Only motion is recorded, nothing typed or clicked.
class RecordedPointer : public PointerWatch
{
public:
    static std::unique_ptr<RecordedPointer> open(std::function<void()> onMotion, std::function<void()> onLost)
    {
        xcb_screen_t root{};
        Connection control = connectWithRecord(&root);
        Connection data = control ? connectWithRecord(&root) : Connection(nullptr, &xcb_disconnect);
        if (!data)
            return nullptr;
        std::unique_ptr<RecordedPointer> pointer(
            new RecordedPointer(std::move(control), std::move(data), root));
        if (!pointer->recording_)
            return nullptr;
        pointer->onMotion_ = std::move(onMotion);
        pointer->onLost_ = std::move(onLost);
        return pointer;
    }

    QPoint position(bool fresh) override
    {
        if (fresh || !recording_)
            Query();
        return position_;
    }

    bool seen() const override { return seen_; }

    void hold(bool held) override
    {
        if (!recording_)
            return;
        notifier_->setEnabled(!held);
        if (!held)
            readMotion();
    }

private:
    RecordedPointer(Connection control, Connection data, const xcb_screen_t &root)
        : control_(std::move(control)), data_(std::move(data)), root_(root.root),
          rootSize_(root.width_in_pixels, root.height_in_pixels), onXWayland_(onXWayland())
    {
        Query();
        // Under XWayland nothing tells where the pointer is until an X11 window sees it.
        seen_ = !onXWayland_;
        restCheck_.setSingleShot(true);
        restCheck_.setInterval(kRestMs);
        QObject::connect(&restCheck_, &QTimer::timeout, [this] { checkLeft(); });
        // The server sends what it recorded only when it sends some client an event. Over
        // any window, its owner hears of the move; over the bare desktop nobody may, so
        // the control connection listens there. Not the data connection: events queued
        // for it while another client grabs the server crash Xvfb. Under XWayland it also
        // hears the pointer come onto the desktop, where some compositors put it when it
        // leaves the X11 windows.
        const uint32_t events = XCB_EVENT_MASK_POINTER_MOTION |
                                (onXWayland_ ? XCB_EVENT_MASK_ENTER_WINDOW : XCB_EVENT_MASK_NO_EVENT);
        xcb_change_window_attributes(control_.get(), root_, XCB_CW_EVENT_MASK, &events);
        if (onXWayland_) {
            controlNotifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(control_.get()),
                                                                 QSocketNotifier::Read);
            QObject::connect(controlNotifier_.get(), &QSocketNotifier::activated, controlNotifier_.get(),
                             [this] {
                                 if (takeDesktopEvents())
                                     checkLeft();
                             });
        }
        const xcb_record_context_t context = xcb_generate_id(control_.get());
        xcb_record_range_t moves{};
        moves.device_events.first = XCB_MOTION_NOTIFY;
        moves.device_events.last = XCB_MOTION_NOTIFY;
        const xcb_record_client_spec_t everyone = XCB_RECORD_CS_ALL_CLIENTS;
        // The context must exist on the server before the data connection asks for it.
        xcb_generic_error_t *refused =
            xcb_request_check(control_.get(), xcb_record_create_context_checked(control_.get(), context, 0, 1,
                                                                                1, &everyone, &moves));
        recording_ = !refused;
        std::free(refused);
        if (!recording_)
            return;
        recorded_ = xcb_record_enable_context(data_.get(), context);
        xcb_flush(data_.get());
        // The data connection's socket turns readable when the pointer moves; nothing runs
        // at rest. It is read whether anyone watches or not, so nothing piles up.
        notifier_ =
            std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(data_.get()), QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                         [this] { readMotion(); });
    }

    // Takes in what the socket holds, never waits.
    void readMotion()
    {
        void *reply = nullptr;
        xcb_generic_error_t *error = nullptr;
        while (recording_ && xcb_poll_for_reply(data_.get(), recorded_.sequence, &reply, &error)) {
            // A completed request with nothing more to say means the recording ended.
            recording_ = reply || error;
            if (reply)
                takeIn(*static_cast<const xcb_record_enable_context_reply_t *>(reply));
            std::free(reply);
            std::free(error);
            reply = nullptr;
            error = nullptr;
        }
        if (xcb_connection_has_error(data_.get()))
            recording_ = false;
        const bool ontoDesktop = takeDesktopEvents();
        if (moved_) {
            seen_ = true;
            if (onXWayland_)
                restCheck_.start();
            if (onMotion_)
                onMotion_();
        }
        moved_ = false;
        if (ontoDesktop)
            checkLeft();
        if (recording_)
            return;
        notifier_->setEnabled(false);
        if (onLost_)
            onLost_();
    }

    void takeIn(const xcb_record_enable_context_reply_t &reply)
    {
        if (reply.category == kEndOfData)
            recording_ = false;
        if (reply.category != kFromServer)
            return;
        // One reply may carry several moves, each a core event of 32 bytes.
        const uint8_t *events = xcb_record_enable_context_data(&reply);
        const int length = xcb_record_enable_context_data_length(&reply);
        for (int at = 0; at + int(sizeof(xcb_motion_notify_event_t)) <= length;
             at += sizeof(xcb_motion_notify_event_t)) {
            xcb_motion_notify_event_t event;
            std::memcpy(&event, events + at, sizeof event);
            if ((event.response_type & 0x7F) != XCB_MOTION_NOTIFY)
                continue;
            // Moves sent to a client of the other byte order are recorded in its order.
            previous_ = position_;
            position_ = reply.client_swapped ? QPoint(qbswap(event.root_x), qbswap(event.root_y))
                                             : QPoint(event.root_x, event.root_y);
            moved_ = true;
        }
    }

    // The desktop's moves only make the server send the recording: one read takes in
    // what has come and the queue is dropped without reading again. True when the
    // pointer came onto the desktop.
    bool takeDesktopEvents()
    {
        bool ontoDesktop = false;
        xcb_generic_event_t *event = xcb_poll_for_event(control_.get());
        while (event) {
            ontoDesktop = ontoDesktop || (event->response_type & 0x7F) == XCB_ENTER_NOTIFY;
            std::free(event);
            event = xcb_poll_for_queued_event(control_.get());
        }
        return ontoDesktop;
    }

    // XWayland hears of the pointer only over X11 windows. When it leaves them for a
    // Wayland window or the bare desktop, some compositors have XWayland put it on the
    // desktop (weston); under others the motion just stops (mutter, kwin), and a stop
    // where the next step would have left the X11 window under the pointer is taken
    // for that.
    void checkLeft()
    {
        if (!seen_ || (!pointerOnDesktop() && !nextStepLeavesItsWindow()))
            return;
        seen_ = false;
        if (onMotion_)
            onMotion_();
    }

    bool nextStepLeavesItsWindow() const
    {
        const QPoint step = position_ - previous_;
        const QPoint next(std::clamp(position_.x() + step.x(), 0, rootSize_.width() - 1),
                          std::clamp(position_.y() + step.y(), 0, rootSize_.height() - 1));
        return next != position_ && topWindowAt(next) != topWindowAt(position_);
    }

    // The X11 window at a point of the screen that stands directly on the desktop.
    xcb_window_t topWindowAt(QPoint point) const
    {
        xcb_translate_coordinates_reply_t *at = xcb_translate_coordinates_reply(
            control_.get(),
            xcb_translate_coordinates(control_.get(), root_, root_, static_cast<int16_t>(point.x()),
                                      static_cast<int16_t>(point.y())),
            nullptr);
        const xcb_window_t window = at ? at->child : xcb_window_t{XCB_WINDOW_NONE};
        std::free(at);
        return window;
    }

    // No window under the pointer, as the server has it.
    bool pointerOnDesktop() const
    {
        xcb_query_pointer_reply_t *pointer =
            xcb_query_pointer_reply(control_.get(), xcb_query_pointer(control_.get(), root_), nullptr);
        const bool onDesktop = pointer && pointer->child == XCB_WINDOW_NONE;
        std::free(pointer);
        return onDesktop;
    }

    void Query()
    {
        xcb_query_pointer_reply_t *pointer =
            xcb_query_pointer_reply(control_.get(), xcb_query_pointer(control_.get(), root_), nullptr);
        if (pointer)
            position_ = QPoint(pointer->root_x, pointer->root_y);
        std::free(pointer);
    }

    // Makes the recording context, hears the desktop's moves and answers fresh reads;
    // the data connection only carries what the server records. Closing them ends the
    // recording and frees the context.
    Connection control_;
    Connection data_;
    xcb_window_t root_;
    QSize rootSize_;
    bool onXWayland_;
    xcb_record_enable_context_cookie_t recorded_{};
    bool recording_ = false;
    bool moved_ = false;
    bool seen_ = true;
    QPoint position_;
    QPoint previous_;
    QTimer restCheck_;
    // Declared after the connections, so it goes before the socket it watches closes.
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<QSocketNotifier> controlNotifier_;
    std::function<void()> onMotion_;
    std::function<void()> onLost_;
};

} // namespace

std::unique_ptr<PointerWatch> openPointerWatch(std::function<void()> onMotion, std::function<void()> onLost)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return RecordedPointer::open(std::move(onMotion), std::move(onLost));
}
