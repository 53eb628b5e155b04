// Without X11 the ruler runs on whatever platform Qt picks: Qt checks the display
// itself, ends the run its own way when the display goes, loads its fonts its own way
// and reports no pointer motion outside the ruler, so the readout reads the pointer
// through Qt on its clock. Measure mode shows a still picture of the screen beneath it,
// which looks right whether a compositor runs or not.
#include "platform/Compositor.h"
#include "platform/Display.h"
#include "platform/DisplayLoss.h"
#include "platform/FontPreload.h"
#include "platform/MotionEvents.h"
#include "platform/PointerWarp.h"
#include "platform/PointerWatch.h"
#include "platform/ScreenRead.h"
#include "platform/WindowPlace.h"
#include "platform/WindowPut.h"

#include <cstdio>

QByteArray nativeQtPlatform()
{
    return {};
}

// Only Wayland is refused: its windows cannot place themselves.
bool displayAvailable(const QByteArray &platform)
{
    if (!platform.toLower().startsWith("wayland"))
        return true;
    std::fprintf(stderr, "Lintro ruler: a Wayland window cannot place itself; this build runs only where Qt "
                         "needs no Wayland, such as an X11 or XWayland display (-platform xcb).\n");
    return false;
}

void startReadingFontConfiguration()
{
}

std::unique_ptr<PointerWatch> openPointerWatch(std::function<void()>, std::function<void()>)
{
    return nullptr;
}

std::optional<QPoint> windowPlaceOnScreen(const QWidget *)
{
    return std::nullopt;
}

void watchDisplayLoss(std::function<void()>)
{
}

void stopWatchingDisplayLoss()
{
}

void watchWindowDestroyed(QWidget *, std::function<void()>)
{
}

bool compositorRuns()
{
    return false;
}

bool warpPointer(QPoint)
{
    return false;
}

bool readsScreenOffThread()
{
    return false;
}

QImage readScreen(const QRect &, const std::atomic<bool> &)
{
    return {};
}

bool putPastBackingStore(QWidget *, const QRegion &)
{
    return false;
}

void hearMotionEvents(QWidget *, bool)
{
}
