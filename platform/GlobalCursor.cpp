#include "platform/GlobalCursor.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>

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
        if (DrainMotion() || fresh || !sinceQuery_.isValid() || sinceQuery_.elapsed() >= kWarpCheckMs)
            Query();
        return position_;
    }

private:
    explicit RawMotionPointer(Display *display) : display_(display) {}

    // True when any motion arrived since the last look; reads the socket, never waits.
    bool DrainMotion()
    {
        bool moved = false;
        while (XEventsQueued(display_, QueuedAfterReading) > 0) {
            XEvent event;
            XNextEvent(display_, &event);
            moved = true;
        }
        return moved;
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
        sinceQuery_.start();
    }

    Display *display_;
    QPoint position_;
    QElapsedTimer sinceQuery_;
};

std::function<QPoint()> &Source()
{
    static std::function<QPoint()> source;
    return source;
}

QPoint RealPointer(bool fresh)
{
    static const std::unique_ptr<RawMotionPointer> x11 =
        QGuiApplication::platformName() == QLatin1String("xcb") ? RawMotionPointer::Open() : nullptr;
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

void SetCursorPosSource(std::function<QPoint()> source)
{
    Source() = std::move(source);
}
