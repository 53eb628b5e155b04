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
    static Pointer &Instance()
    {
        static QPointer<Pointer> pointer;
        if (!pointer)
            pointer = new Pointer();
        return *pointer;
    }

    QPoint Position(bool fresh) { return watch_ && !lost_ ? watch_->Position(fresh) : QtPosition(); }
    bool Seen() const { return !watch_ || lost_ || watch_->Seen(); }

    bool Watch(QObject *context, std::function<void()> onMotion, std::function<void()> onLost)
    {
        if (!watch_ || lost_)
            return false;
        watchers_.push_back({context, std::move(onMotion), std::move(onLost)});
        return true;
    }

private:
    // Qt gives the pointer in its own pixels, which a scaled desktop makes larger.
    static QPoint QtPosition() { return (QPointF(QCursor::pos()) * DesktopScale()).toPoint(); }

    Pointer() : QObject(QCoreApplication::instance())
    {
        watch_ = OpenPointerWatch([this] { Moved(); }, [this] { Lost(); });
    }

    void Moved()
    {
        for (const Watcher &watcher : watchers_)
            if (watcher.context)
                watcher.onMotion();
    }

    void Lost()
    {
        lost_ = true;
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
    std::vector<Watcher> watchers_;
};

std::function<std::optional<QPoint>()> &Source()
{
    static std::function<std::optional<QPoint>()> source;
    return source;
}

} // namespace

qreal DesktopScale()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QPoint CursorPosition()
{
    return Source() ? Source()().value_or(QPoint()) : Pointer::Instance().Position(true);
}

void MoveCursorTo(QPoint devicePixels)
{
    if (!WarpPointer(devicePixels))
        QCursor::setPos((QPointF(devicePixels) / DesktopScale()).toPoint());
}

std::optional<QPoint> PolledCursorPosition()
{
    if (Source())
        return Source()();
    Pointer &pointer = Pointer::Instance();
    return pointer.Seen() ? std::optional(pointer.Position(false)) : std::nullopt;
}

bool WatchPointerMotion(QObject *context, std::function<void()> onMotion, std::function<void()> onLost)
{
    return Pointer::Instance().Watch(context, std::move(onMotion), std::move(onLost));
}

void SetCursorPositionSource(std::function<std::optional<QPoint>()> source)
{
    Source() = std::move(source);
}
