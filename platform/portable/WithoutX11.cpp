// Without X11 the ruler runs on whatever platform Qt picks: Qt checks the display
// itself, loads its fonts its own way and reports no pointer motion outside the ruler,
// so the readout reads the pointer through Qt on its clock.
#include "platform/Display.h"
#include "platform/FontPreload.h"
#include "platform/PointerWatch.h"

QByteArray NativeQtPlatform()
{
    return {};
}

bool DisplayAvailable(const QByteArray &)
{
    return true;
}

void StartReadingFontConfiguration()
{
}

std::unique_ptr<TPointerWatch> OpenPointerWatch(std::function<void()>, std::function<void()>)
{
    return nullptr;
}
