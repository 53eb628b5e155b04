#include "platform/GlobalCursor.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <memory>

namespace {

// An X connection of its own that hears of every pointer movement and answers with
// the pointer's place only when it may have changed.
class RawMotionPointer
{
public:
    static std::unique_ptr<RawMotionPointer> Open()
    {
        Display *display = XOpenDisplay(nullptr);
        if (!display)
            return nullptr;
        int opcode = 0;
        int event = 0;
        int error = 0;
        int major = 2;
        int minor = 0;
        if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error) ||
            XIQueryVersion(display, &major, &minor) != Success) {
            XCloseDisplay(display);
            return nullptr;
        }
        unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(mask, XI_RawMotion);
        XIEventMask eventMask{XIAllMasterDevices, sizeof(mask), mask};
        XISelectEvents(display, DefaultRootWindow(display), &eventMask, 1);
        XFlush(display);
        return std::unique_ptr<RawMotionPointer>(new RawMotionPointer(display));
    }

    ~RawMotionPointer() { XCloseDisplay(display_); }
    RawMotionPointer(const RawMotionPointer &) = delete;
    RawMotionPointer &operator=(const RawMotionPointer &) = delete;

    QPoint Position(bool fresh)
    {
        DrainMotion();
        if (moved_ || fresh || !sinceQuery_.isValid() || sinceQuery_.elapsed() >= kWarpCheckMs / 2)
            Query();
        return position_;
    }

    // The connection's socket turns readable when motion arrives; nothing runs at rest.
    void Watch(QObject *context, std::function<void()> onMotion)
    {
        if (!notifier_)
            notifier_ = new QSocketNotifier(ConnectionNumber(display_), QSocketNotifier::Read, qApp);
        QObject::connect(notifier_, &QSocketNotifier::activated, context, [this, onMotion] {
            DrainMotion();
            if (moved_)
                onMotion();
        });
    }

private:
    explicit RawMotionPointer(Display *display) : display_(display) {}

    // Notes any motion that arrived since the last look; reads the socket, never waits.
    void DrainMotion()
    {
        while (XEventsQueued(display_, QueuedAfterReading) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            moved_ = true;
        }
    }

    // Motion read along with the reply came before it, so the answer already holds it.
    void DiscardQueuedMotion()
    {
        while (XEventsQueued(display_, QueuedAlready) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
        }
    }

    void Query()
    {
        Window root = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int winX = 0;
        int winY = 0;
        unsigned int buttons = 0;
        if (XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &winX, &winY,
                          &buttons))
            position_ = QPoint(rootX, rootY);
        DiscardQueuedMotion();
        moved_ = false;
        sinceQuery_.start();
    }

    Display *display_;
    // Owned by the application, so it ends with the event loop it is registered in.
    QPointer<QSocketNotifier> notifier_;
    bool moved_ = false;
    QPoint position_;
    QElapsedTimer sinceQuery_;
};

std::function<QPoint()> &Source()
{
    static std::function<QPoint()> source;
    return source;
}

RawMotionPointer *X11Pointer()
{
    static const std::unique_ptr<RawMotionPointer> x11 =
        QGuiApplication::platformName() == QLatin1String("xcb") ? RawMotionPointer::Open() : nullptr;
    return x11.get();
}

QPoint RealPointer(bool fresh)
{
    RawMotionPointer *x11 = X11Pointer();
    return x11 ? x11->Position(fresh) : QCursor::pos();
}

QPoint ReadPointer(bool fresh)
{
    return Source() ? Source()() : RealPointer(fresh);
}

} // namespace

QPoint GetCursorPos()
{
    return ReadPointer(true);
}

QPoint PollCursorPos()
{
    return ReadPointer(false);
}

bool WatchPointerMotion(QObject *context, std::function<void()> onMotion)
{
    RawMotionPointer *x11 = X11Pointer();
    if (x11)
        x11->Watch(context, std::move(onMotion));
    return x11 != nullptr;
}

void SetCursorPosSource(std::function<QPoint()> source)
{
    Source() = std::move(source);
}
