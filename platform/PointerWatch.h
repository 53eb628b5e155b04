#pragma once

#include <QPoint>

#include <functional>
#include <memory>

// The platform's report of every pointer move, warps included, as the moves happen.
class PointerWatch
{
public:
    virtual ~PointerWatch() = default;
    // The place of the last move reported, or asked of the platform now when `fresh`.
    virtual QPoint position(bool fresh) = 0;
    // False while the pointer is where the display cannot follow it, so that the last
    // place reported is no longer where it is.
    virtual bool seen() const = 0;
    // While held, moves wait unread and wake nothing; on release, those that came are
    // taken in and reported at once.
    virtual void hold(bool held) = 0;
};

// A watch of the pointer on the display of the application object, or none where the
// platform reports no motion. `onMotion` runs from the event loop after moves have come
// in; `onLost` runs once if the watch ends for good, after which no motion comes and the
// watch may be destroyed as soon as `onLost` has returned.
std::unique_ptr<PointerWatch> openPointerWatch(std::function<void()> onMotion, std::function<void()> onLost);
