#include "platform/GlobalCursor.h"

#include "platform/PointerWatch.h"

#include <QCoreApplication>
#include <QCursor>
#include <QPointer>

#include <memory>
#include <vector>

namespace {

// The pointer as the platform's watch reports it while the watch lasts, else as Qt reads
// it. Made at the first read, it lives as long as the application object.
class TPointer : public QObject
{
public:
    static TPointer &Instance()
    {
        static QPointer<TPointer> pointer;
        if (!pointer)
            pointer = new TPointer();
        return *pointer;
    }

    QPoint Position(bool fresh) { return watch_ ? watch_->Position(fresh) : QCursor::pos(); }

    bool Watch(QObject *context, std::function<void()> onMotion)
    {
        if (!watch_)
            return false;
        watchers_.push_back({context, std::move(onMotion)});
        return true;
    }

private:
    TPointer() : QObject(QCoreApplication::instance())
    {
        watch_ = OpenPointerWatch([this] { Moved(); });
    }

    void Moved()
    {
        for (const Watcher &watcher : watchers_)
            if (watcher.context)
                watcher.onMotion();
    }

    struct Watcher {
        QPointer<QObject> context;
        std::function<void()> onMotion;
    };

    std::unique_ptr<TPointerWatch> watch_;
    std::vector<Watcher> watchers_;
};

std::function<QPoint()> &Source()
{
    static std::function<QPoint()> source;
    return source;
}

QPoint ReadPointer(bool fresh)
{
    return Source() ? Source()() : TPointer::Instance().Position(fresh);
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
    return TPointer::Instance().Watch(context, std::move(onMotion));
}

void SetCursorPosSource(std::function<QPoint()> source)
{
    Source() = std::move(source);
}
