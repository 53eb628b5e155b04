#include "platform/GlobalCursor.h"

#include "platform/PointerWarp.h"
#include "platform/PointerWatch.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <memory>
#include <utility>
#include <vector>

namespace {

// The pointer as the platform's watch reports it while the watch lasts, else as Qt reads
// it. Made at the first read, it lives as long as the application object.
class Pointer : public QObject
{
public:
    static Pointer &instance()
    {
        static QPointer<Pointer> pointer;
        if (!pointer)
            pointer = new Pointer();
        return *pointer;
    }

    QPoint position(bool fresh) { return watch_ && !lost_ ? watch_->position(fresh) : qtPosition(); }
    bool seen() const { return !watch_ || lost_ || watch_->seen(); }

    bool watch(QObject *context, std::function<void()> onMotion, std::function<void()> onLost)
    {
        if (!watch_ || lost_)
            return false;
        watchers_.push_back({context, std::move(onMotion), std::move(onLost)});
        return true;
    }

    void hold()
    {
        held_ = watch_ && !lost_;
        if (held_)
            watch_->hold(true);
    }

    // Moves taken in on release are not reported to the watchers, only told to the caller.
    bool release()
    {
        if (!held_)
            return false;
        watch_->hold(false);
        held_ = false;
        return std::exchange(movedWhileHeld_, false);
    }

private:
    // Qt gives the pointer in its own pixels, which a scaled desktop makes larger.
    static QPoint qtPosition() { return (QPointF(QCursor::pos()) * desktopScale()).toPoint(); }

    Pointer() : QObject(QCoreApplication::instance())
    {
        watch_ = openPointerWatch([this] { moved(); }, [this] { lost(); });
    }

    void moved()
    {
        if (held_) {
            movedWhileHeld_ = true;
            return;
        }
        for (const Watcher &watcher : watchers_)
            if (watcher.context)
                watcher.onMotion();
    }

    void lost()
    {
        lost_ = true;
        held_ = false;
        // The watch tells of its end from its own handler; it is closed once that is over.
        QMetaObject::invokeMethod(
            this, [this] { watch_.reset(); }, Qt::QueuedConnection);
        for (const Watcher &watcher : std::exchange(watchers_, {}))
            if (watcher.context)
                watcher.onLost();
    }

    struct Watcher {
        QPointer<QObject> context;
        std::function<void()> onMotion;
        std::function<void()> onLost;
    };

    std::unique_ptr<PointerWatch> watch_;
    bool lost_ = false;
    bool held_ = false;
    bool movedWhileHeld_ = false;
    std::vector<Watcher> watchers_;
};

std::function<std::optional<QPoint>()> &positionSource()
{
    static std::function<std::optional<QPoint>()> source;
    return source;
}

} // namespace

qreal desktopScale()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QPoint cursorPosition()
{
    return positionSource() ? positionSource()().value_or(QPoint()) : Pointer::instance().position(true);
}

void moveCursorTo(QPoint devicePixels)
{
    if (!warpPointer(devicePixels))
        QCursor::setPos((QPointF(devicePixels) / desktopScale()).toPoint());
}

std::optional<QPoint> polledCursorPosition()
{
    if (positionSource())
        return positionSource()();
    Pointer &pointer = Pointer::instance();
    return pointer.seen() ? std::optional(pointer.position(false)) : std::nullopt;
}

bool watchPointerMotion(QObject *context, std::function<void()> onMotion, std::function<void()> onLost)
{
    return Pointer::instance().watch(context, std::move(onMotion), std::move(onLost));
}

void holdPointerMotion()
{
    Pointer::instance().hold();
}

bool releasePointerMotion()
{
    return Pointer::instance().release();
}

void setCursorPositionSource(std::function<std::optional<QPoint>()> source)
{
    positionSource() = std::move(source);
}
