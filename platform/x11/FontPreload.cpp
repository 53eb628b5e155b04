#include "platform/FontPreload.h"

#include <fontconfig/fontconfig.h>

#include <thread>

void StartReadingFontConfiguration()
{
    std::thread(FcInit).detach();
}
