// Without Qt's D-Bus no portal can be asked: no picture comes, from the event loop as the
// portal's answer would.
#include "platform/ScreenshotPortal.h"

#include <utility>

std::unique_ptr<QObject> askScreenshotPortal(std::function<void(QImage)> taken)
{
    auto request = std::make_unique<QObject>();
    QMetaObject::invokeMethod(
        request.get(), [taken = std::move(taken)] { taken({}); }, Qt::QueuedConnection);
    return request;
}
