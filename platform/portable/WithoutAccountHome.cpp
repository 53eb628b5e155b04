// A build without POSIX knows the home folder only as Qt finds it.
#include "platform/AccountHome.h"

QString accountHome()
{
    return {};
}
