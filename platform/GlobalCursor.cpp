#include "platform/GlobalCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

#include <memory>
#include <vector>

namespace {

// Hears of every pointer move, warps included, through the X server's RECORD extension:
// the server sends each move's place as it happens, so a pointer at rest costs nothing
// and a moving one no round trip. Only motion is recorded, nothing typed or clicked.
class RecordedPointer
{
public:
    static std::unique_ptr<RecordedPointer> Open()
    {
        Display *control = XOpenDisplay(nullptr);
        Display *data = control ? XOpenDisplay(nullptr) : nullptr;
        int major = 0;
        int minor = 0;
        if (!data || !XRecordQueryVersion(control, &major, &minor)) {
            if (data)
                XCloseDisplay(data);
            if (control)
                XCloseDisplay(control);
            return nullptr;
        }
        std::unique_ptr<RecordedPointer> pointer(new RecordedPointer(control, data));
        return pointer->recording_ ? std::move(pointer) : nullptr;
    }

    ~RecordedPointer()
    {
        // The data connection answers nothing else until its recording has ended.
        if (context_) {
            XRecordDisableContext(control_, context_);
            XRecordFreeContext(control_, context_);
            XSync(control_, False);
        }
        XCloseDisplay(data_);
        XCloseDisplay(control_);
    }
    RecordedPointer(const RecordedPointer &) = delete;
    RecordedPointer &operator=(const RecordedPointer &) = delete;

    QPoint Position(bool fresh)
    {
        if (fresh || !recording_)
            Query();
        return position_;
    }

    void Watch(QObject *context, std::function<void()> onMotion)
    {
        watchers_.push_back({context, std::move(onMotion)});
    }

private:
    RecordedPointer(Display *control, Display *data) : control_(control), data_(data)
    {
        Query();
        XRecordRange *motion = XRecordAllocRange();
        motion->device_events.first = MotionNotify;
        motion->device_events.last = MotionNotify;
        XRecordClientSpec everyone = XRecordAllClients;
        context_ = XRecordCreateContext(control_, 0, &everyone, 1, &motion, 1);
        XFree(motion);
        // The server sends what it recorded only when it sends some client an event. Over
        // any window, its owner hears of the move; over the bare desktop nobody may, so
        // the control connection listens there. Not the data connection: events queued
        // for it while another client grabs the server crash Xvfb.
        XSelectInput(control_, DefaultRootWindow(control_), PointerMotionMask);
        // The context must exist on the server before the data connection asks for it.
        XSync(control_, False);
        recording_ = context_ && XRecordEnableContextAsync(data_, context_, &RecordedPointer::Intercepted,
                                                           reinterpret_cast<XPointer>(this));
        XFlush(data_);
        if (!recording_)
            return;
        // The data connection's socket turns readable when the pointer moves; nothing runs
        // at rest. It is read whether anyone watches or not, so nothing piles up.
        auto *recorded = new QSocketNotifier(ConnectionNumber(data_), QSocketNotifier::Read, qApp);
        QObject::connect(recorded, &QSocketNotifier::activated, recorded, [this] { ReadMotion(); });
    }

    static void Intercepted(XPointer self, XRecordInterceptData *intercepted)
    {
        auto *pointer = reinterpret_cast<RecordedPointer *>(self);
        if (intercepted->category == XRecordFromServer) {
            const auto *event = reinterpret_cast<const xEvent *>(intercepted->data);
            if ((event->u.u.type & 0x7F) == MotionNotify) {
                pointer->position_ = QPoint(event->u.keyButtonPointer.rootX, event->u.keyButtonPointer.rootY);
                pointer->moved_ = true;
            }
        } else if (intercepted->category == XRecordEndOfData) {
            pointer->recording_ = false;
        }
        XRecordFreeData(intercepted);
    }

    // Takes in what the socket holds, never waits.
    void ReadMotion()
    {
        XRecordProcessReplies(data_);
        DropDesktopMotion();
        if (!moved_)
            return;
        moved_ = false;
        for (const Watcher &watcher : watchers_)
            if (watcher.context)
                watcher.onMotion();
    }

    void DropDesktopMotion()
    {
        while (XEventsQueued(control_, QueuedAfterReading) > 0) {
            XEvent motion;
            XNextEvent(control_, &motion);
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
        if (XQueryPointer(control_, DefaultRootWindow(control_), &root, &child, &rootX, &rootY, &winX, &winY,
                          &buttons))
            position_ = QPoint(rootX, rootY);
    }

    struct Watcher {
        QPointer<QObject> context;
        std::function<void()> onMotion;
    };

    // Makes the recording context and answers fresh reads; the data connection only
    // carries what the server records.
    Display *control_;
    Display *data_;
    XRecordContext context_ = 0;
    bool recording_ = false;
    bool moved_ = false;
    QPoint position_;
    std::vector<Watcher> watchers_;
};

std::function<QPoint()> &Source()
{
    static std::function<QPoint()> source;
    return source;
}

RecordedPointer *X11Pointer()
{
    static const std::unique_ptr<RecordedPointer> x11 =
        QGuiApplication::platformName() == QLatin1String("xcb") ? RecordedPointer::Open() : nullptr;
    return x11.get();
}

QPoint RealPointer(bool fresh)
{
    RecordedPointer *x11 = X11Pointer();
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
    RecordedPointer *x11 = X11Pointer();
    if (x11)
        x11->Watch(context, std::move(onMotion));
    return x11 != nullptr;
}

void SetCursorPosSource(std::function<QPoint()> source)
{
    Source() = std::move(source);
}
