/*
 * Loads fontconfig's configuration on a detached thread, so the call returns at once.
 */
#include "platform/FontPreload.h"

#include <fontconfig/fontconfig.h>

#include <thread>

void startReadingFontConfiguration()
{
    std::thread(FcInit).detach();
}
