#pragma once

#include <QImage>
#include <QRect>

class QWindow;

// Sends the pixels of `image` within `rect` to the same place of `window` in one X11
// request; Qt's own flush first copies them to a pixmap of its own and then copies that
// to the window. False, with nothing sent, where the window is not an X11 window whose
// pixels are laid out as the image's 32-bit rows.
bool PutOnX11Window(QWindow *window, const QImage &image, const QRect &rect);
