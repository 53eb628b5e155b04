#include "platform/AccountHome.h"

#include <pwd.h>
#include <unistd.h>

QString accountHome()
{
    // The real user's, as the shell a login starts would have given HOME.
    const passwd *user = ::getpwuid(::getuid());
    return user && user->pw_dir ? QString::fromLocal8Bit(user->pw_dir) : QString();
}
