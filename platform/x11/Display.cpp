#include "platform/Display.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <xcb/xcb.h>

namespace {

// Opens the display DISPLAY names and closes it again. libxcb writes a server's reason
// for refusing the connection straight to standard error; it is caught here instead and
// returned in `refusal`, so that the program says all in one line.
bool canConnect(QByteArray &refusal)
{
    int caught[2] = {-1, -1};
    const int standardError = ::dup(STDERR_FILENO);
    const bool catching = standardError >= 0 && ::pipe2(caught, O_CLOEXEC | O_NONBLOCK) == 0;
    if (catching) {
        ::dup2(caught[1], STDERR_FILENO);
        ::close(caught[1]);
    }
    xcb_connection_t *display = xcb_connect(nullptr, nullptr);
    const bool opened = !xcb_connection_has_error(display);
    xcb_disconnect(display);
    if (catching) {
        ::dup2(standardError, STDERR_FILENO);
        char text[512];
        const ssize_t length = ::read(caught[0], text, sizeof text);
        refusal = QByteArray(text, length > 0 ? static_cast<int>(length) : 0).simplified();
        ::close(caught[0]);
    }
    if (standardError >= 0)
        ::close(standardError);
    return opened;
}

} // namespace

QByteArray nativeQtPlatform()
{
    return QByteArrayLiteral("xcb");
}

bool displayAvailable(const QByteArray &platform)
{
    // Qt takes a platform's name without regard to case.
    if (!platform.toLower().startsWith("xcb"))
        return true;
    QByteArray refusal;
    if (canConnect(refusal))
        return true;
    const QByteArray name = qgetenv("DISPLAY");
    const QByteArray why = refusal.isEmpty() ? QByteArray(".") : ": " + refusal + '.';
    if (name.isEmpty())
        std::fprintf(stderr, "Lintro ruler: cannot open the display: DISPLAY is not set.\n");
    else
        std::fprintf(stderr, "Lintro ruler: cannot open the display \"%s\" named by DISPLAY%s\n",
                     name.constData(), why.constData());
    return false;
}
