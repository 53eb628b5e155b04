/*
 * Chooses what shows beneath the marks, and maps window points into pixels read.
 */
#include "measure/ScreenSource.h"

#include "measure/LiveDesktop.h"
#include "measure/StillDesktop.h"
#include "platform/XWayland.h"

std::unique_ptr<ScreenSource> openScreenSource(const QRect &desktop, QWidget *live, bool seeThrough)
{
    if (seeThrough && !onXWayland())
        return std::make_unique<LiveDesktop>(desktop, live);
    return std::make_unique<StillDesktop>(desktop, live);
}

QPoint pixelAt(const QImage &pixels, const QRect &area, QPointF at)
{
    // The ratio scales only the offset: x 110 in an area from 100 at ratio 1.5 is pixel 15.
    return ((at - area.topLeft()) * pixels.devicePixelRatio()).toPoint();
}
