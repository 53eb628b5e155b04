#include "platform/ScreenRead.h"

#include "platform/x11/OwnConnection.h"

#include <QGuiApplication>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

namespace {

// Each request asks for about this many bytes, so that a cancel is heard between two and
// the reply's buffer is used again.
constexpr int kStripBytes = 1 << 20;

// True where the screen's pixels arrive as Qt's RGB32 holds them: 24 bits of colour in
// 32, in the byte order of this machine.
bool sendsRgb32(const xcb_setup_t *setup, const xcb_screen_t &root)
{
    if (root.root_depth != 24 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST ||
        QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return false;
    for (xcb_format_iterator_t format = xcb_setup_pixmap_formats_iterator(setup); format.rem;
         xcb_format_next(&format))
        if (format.data->depth == 24)
            return format.data->bits_per_pixel == 32;
    return false;
}

// A picture of `size` whose memory the kernel may give in 2 MB pages: a screen's picture
// is written once at a stretch, and measured on 7680 x 4320 (132 MB) the read took about
// 400 ms at the median with them against 665 ms with 4 KB pages, the faults being most of it.
QImage largePicture(QSize size)
{
    constexpr size_t kLargePage = 2 << 20;
    const size_t bytes = size_t(size.width()) * size.height() * 4;
    void *memory = nullptr;
    if (::posix_memalign(&memory, kLargePage, bytes) != 0)
        return {};
    ::madvise(memory, bytes, MADV_HUGEPAGE);
    return QImage(static_cast<uchar *>(memory), size.width(), size.height(), size.width() * 4,
                  QImage::Format_RGB32, std::free, memory);
}

// Reads `rows` rows of `area` from `top` into the picture; false when the server refused.
bool readStrip(xcb_connection_t *connection, const xcb_screen_t &root, const QRect &area, int top, int rows,
               QImage &picture)
{
    xcb_get_image_reply_t *strip = xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root.root, static_cast<int16_t>(area.x()),
                      static_cast<int16_t>(area.y() + top), static_cast<uint16_t>(area.width()),
                      static_cast<uint16_t>(rows), ~0u),
        nullptr);
    const bool whole = strip && xcb_get_image_data_length(strip) == area.width() * rows * 4;
    if (whole)
        for (int row = 0; row < rows; ++row)
            std::memcpy(picture.scanLine(top + row), xcb_get_image_data(strip) + row * area.width() * 4,
                        static_cast<size_t>(area.width()) * 4);
    std::free(strip);
    return whole;
}

} // namespace

bool readsScreenOffThread()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || xcb_connection_has_error(connection))
        return false;
    const xcb_setup_t *setup = xcb_get_setup(connection);
    return sendsRgb32(setup, *xcb_setup_roots_iterator(setup).data);
}

QImage readScreen(const QRect &area, const std::atomic<bool> &cancelled)
{
    xcb_screen_t root{};
    const Connection connection = connectToDisplay(&root);
    if (!connection || !sendsRgb32(xcb_get_setup(connection.get()), root) ||
        !QRect(0, 0, root.width_in_pixels, root.height_in_pixels).contains(area))
        return {};
    QImage picture = largePicture(area.size());
    if (picture.isNull())
        return picture;
    const int stripRows = std::max(1, kStripBytes / (area.width() * 4));
    for (int top = 0; top < area.height(); top += stripRows)
        if (cancelled ||
            !readStrip(connection.get(), root, area, top, std::min(stripRows, area.height() - top), picture))
            return {};
    return picture;
}
