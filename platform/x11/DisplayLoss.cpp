#include "platform/DisplayLoss.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

// Qt's X11 platform notices a broken connection in its event loop, says so in a warning
// and calls exit(), which runs no handler of the program's: the warning is the last
// moment at which the program is still whole.
QtMessageHandler qtHandler = nullptr;
// Set and read on the GUI thread only.
std::function<void()> displayLost;
bool lossReported = false;

bool X11ConnectionBroken()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 && x11->connection() && xcb_connection_has_error(x11->connection());
}

void onQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    qtHandler(type, context, message);
    const QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    if (!displayLost || lossReported || !X11ConnectionBroken())
        return;
    lossReported = true;
    displayLost();
}

// Watches the X events of the application for the destruction of one window; the id is
// read at each event, as Qt makes a new native window when the window's flags change.
class DestroyWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    DestroyWatch(QWidget *window, std::function<void()> onDestroyed)
        : QObject(window), window_(window), onDestroyed_(std::move(onDestroyed))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
            return false;
        const QWindow *native = window_->windowHandle();
        const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
        if (native && native->handle() && destroyed->window == native->winId())
            QMetaObject::invokeMethod(this, onDestroyed_, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget *window_;
    std::function<void()> onDestroyed_;
};

bool onX11()
{
    return qGuiApp && qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
}

} // namespace

void watchDisplayLoss(std::function<void()> onLost)
{
    if (!onX11() || displayLost)
        return;
    displayLost = std::move(onLost);
    lossReported = false;
    qtHandler = qInstallMessageHandler(onQtMessage);
}

void stopWatchingDisplayLoss()
{
    if (!displayLost)
        return;
    qInstallMessageHandler(qtHandler);
    displayLost = nullptr;
}

void watchWindowDestroyed(QWidget *window, std::function<void()> onDestroyed)
{
    if (onX11())
        new DestroyWatch(window, std::move(onDestroyed));
}
