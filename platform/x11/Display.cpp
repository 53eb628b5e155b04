#include "platform/Display.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <xcb/xcb.h>

namespace {

// Qt's X11 backing store paints only into true-colour pixels of 15 bits or more: on a
// shallower screen every window stays blank while Qt warns at each paint.
constexpr int kLeastPaintedDepth = 15;

// The colour depth of the screen that the connection opened as its own, or 0.
int screenDepth(xcb_connection_t *display, int screenNumber)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(display));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    return screens.rem > 0 ? screens.data->root_depth : 0;
}

// Opens the display DISPLAY names, reads its screen's depth into `depth` and closes it
// again. libxcb writes a server's reason for refusing the connection straight to standard
// error; it is caught here instead and returned in `refusal`, so that the program says all
// in one line.
bool canConnect(QByteArray &refusal, int &depth)
{
    int caught[2] = {-1, -1};
    const int standardError = ::dup(STDERR_FILENO);
    const bool catching = standardError >= 0 && ::pipe2(caught, O_CLOEXEC | O_NONBLOCK) == 0;
    if (catching) {
        ::dup2(caught[1], STDERR_FILENO);
        ::close(caught[1]);
    }
    int screenNumber = 0;
    xcb_connection_t *display = xcb_connect(nullptr, &screenNumber);
    const bool opened = !xcb_connection_has_error(display);
    if (opened)
        depth = screenDepth(display, screenNumber);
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
    int depth = 0;
    const QByteArray name = qgetenv("DISPLAY");
    if (!canConnect(refusal, depth)) {
        const QByteArray why = refusal.isEmpty() ? QByteArray(".") : ": " + refusal + '.';
        if (name.isEmpty())
            std::fprintf(stderr, "Lintro ruler: cannot open the display: DISPLAY is not set.\n");
        else
            std::fprintf(stderr, "Lintro ruler: cannot open the display \"%s\" named by DISPLAY%s\n",
                         name.constData(), why.constData());
        return false;
    }
    if (depth >= kLeastPaintedDepth)
        return true;
    std::fprintf(stderr,
                 "Lintro ruler: cannot paint on the display \"%s\" named by DISPLAY: Qt needs a colour depth "
                 "of %d bits or more, and its screen has %d.\n",
                 name.constData(), kLeastPaintedDepth, depth);
    return false;
}
