/*
 * Packs the wanted rectangle of a 32-bit image into one buffer and sends it straight to the window
 * over Qt's own xcb connection. The graphics context and depth are asked for once and kept while
 * the window stays the same. That target and the buffer are unlocked statics, so calls must not
 * overlap on different threads.
 */
#include "platform/X11Put.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// True when the server keeps pixels of `depth` in 32 bits, least significant byte first,
// as a 32-bit QImage holds them on this machine.
bool Holds32BitPixels(xcb_connection_t *connection, uint8_t depth)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return false;
    for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats))
        if (formats.data->depth == depth)
            return formats.data->bits_per_pixel == 32 && formats.data->scanline_pad == 32;
    return false;
}

// What a put to one window needs; made again when the window changes.
struct TTarget {
    xcb_window_t window = 0;
    xcb_gcontext_t gc = 0;
    uint8_t depth = 0;
    bool usable = false;
};

const TTarget &TargetFor(xcb_connection_t *connection, xcb_window_t window)
{
    static TTarget target;
    if (target.window == window)
        return target;
    // Freed before its id is overwritten, or the server would keep the old context.
    if (target.gc)
        xcb_free_gc(connection, target.gc);
    target = {window, xcb_generate_id(connection), 0, false};
    xcb_create_gc(connection, target.gc, window, 0, nullptr);
    xcb_get_geometry_reply_t *geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (geometry)
        target.depth = geometry->depth;
    std::free(geometry);
    // With no geometry the depth is still 0, so the window counts as unusable until another one
    // takes its place.
    target.usable = (target.depth == 24 || target.depth == 32) && Holds32BitPixels(connection, target.depth);
    return target;
}

} // namespace

bool PutOnX11Window(QWindow *window, const QImage &image, const QRect &rect)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || image.depth() != 32 || !image.rect().contains(rect) || rect.isEmpty())
        return false;
    const TTarget &target = TargetFor(connection, static_cast<xcb_window_t>(window->winId()));
    const uint32_t bytes = uint32_t(rect.width()) * uint32_t(rect.height()) * 4;
    // xcb gives this limit in units of four bytes. A rectangle of 100 by 50 needs 20000 bytes plus
    // the request's header.
    const uint64_t longestRequest = uint64_t(xcb_get_maximum_request_length(connection)) * 4;
    if (!target.usable || bytes + sizeof(xcb_put_image_request_t) > longestRequest)
        return false;
    static std::vector<uchar> rows;
    rows.resize(bytes);
    const qsizetype rowBytes = rect.width() * 4;
    // The server expects the rows end to end, while the image's rows also hold pixels outside the
    // rectangle.
    for (int row = 0; row < rect.height(); ++row)
        std::memcpy(rows.data() + row * rowBytes, image.constScanLine(rect.top() + row) + rect.left() * 4,
                    rowBytes);
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, target.window, target.gc, rect.width(),
                  rect.height(), rect.left(), rect.top(), 0, target.depth, bytes, rows.data());
    // xcb only queues the request; unflushed, it could wait in the buffer.
    xcb_flush(connection);
    return true;
}
