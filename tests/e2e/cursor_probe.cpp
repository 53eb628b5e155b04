// Prints the cursor the X server shows now: its size, hotspot and a checksum of its
// pixels, so the end-to-end tests can tell one cursor shape from another.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    XFixesCursorImage *cursor = XFixesGetCursorImage(display);
    if (!cursor)
        return 1;
    unsigned long checksum = 0;
    for (int i = 0; i < cursor->width * cursor->height; ++i)
        checksum = checksum * 31 + cursor->pixels[i];
    std::printf("%dx%d hotspot %d,%d pixels %lx\n", cursor->width, cursor->height, cursor->xhot, cursor->yhot,
                checksum);
    XFree(cursor);
    XCloseDisplay(display);
    return 0;
}
