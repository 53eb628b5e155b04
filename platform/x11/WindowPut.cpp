// Past Qt's flush because that flush makes the next paint wait for the X server: measured
// side by side on 2026-12-18 against the same build flushing through Qt, in two runs,
// moving elsewhere cost 0.78 x and 0.69 x, moving over 0.84 x and 0.93 x.
#include "platform/WindowPut.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QImage>
#include <QRegion>
#include <QSysInfo>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The window's depth, asked of the server once a window; 0 if it cannot tell.
uint8_t depthOf(xcb_connection_t *connection, xcb_window_t window)
{
    static xcb_window_t asked = 0;
    static uint8_t depth = 0;
    if (window != asked) {
        xcb_get_geometry_reply_t *geometry =
            xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        depth = geometry ? geometry->depth : 0;
        asked = window;
        std::free(geometry);
    }
    return depth;
}

// One graphics context a depth, for every window of that depth on the screen.
xcb_gcontext_t contextFor(xcb_connection_t *connection, xcb_window_t window, uint8_t depth)
{
    static xcb_gcontext_t context = 0;
    static uint8_t contextDepth = 0;
    if (context && contextDepth != depth)
        xcb_free_gc(connection, context);
    if (!context || contextDepth != depth) {
        context = xcb_generate_id(connection);
        xcb_create_gc(connection, context, window, 0, nullptr);
        contextDepth = depth;
    }
    return context;
}

} // namespace

bool putPastBackingStore(QWidget *widget, const QRegion &region)
{
    // Qt's offscreen platform answers for X11 too, without a connection.
    auto *x11 = QGuiApplication::platformName() == QLatin1String("xcb")
                    ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                    : nullptr;
    const QWindow *window = widget->windowHandle();
    // Only where the pixels are the window's own, one to one, and shown already: Qt's
    // picture of a scaled window is there only while Qt paints.
    if (!x11 || !window || !window->isExposed() || widget->devicePixelRatio() != 1)
        return false;
    QBackingStore *store = widget->backingStore();
    QImage *image = store ? dynamic_cast<QImage *>(store->paintDevice()) : nullptr;
    if (!image || image->devicePixelRatio() != 1 || image->depth() != 32 ||
        !image->rect().contains(region.boundingRect()))
        return false;
    xcb_connection_t *connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const uint8_t depth = depthOf(connection, id);
    // Pixels of 32 bits go as they are to a window of 24 or 32 on a server of this byte order.
    const bool sameOrder = (xcb_get_setup(connection)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) ==
                           (QSysInfo::ByteOrder == QSysInfo::LittleEndian);
    if ((depth != 24 && depth != 32) || !sameOrder)
        return false;
    // The region lands in the picture where it stands in the widget.
    widget->render(image, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
    const xcb_gcontext_t context = contextFor(connection, id, depth);
    for (const QRect &rect : region) {
        const QImage part = image->copy(rect);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, id, context, rect.width(), rect.height(),
                      rect.x(), rect.y(), 0, depth, part.sizeInBytes(), part.constBits());
    }
    xcb_flush(connection);
    return true;
}
