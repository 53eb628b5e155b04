#pragma once

class QWidget;

// Whether the X server sends the top-level widget's window its pointer motion, which Qt
// turns into a mouse move event each time; presses, releases, entering and leaving come
// either way. Nothing changes where the platform is not X11. Each new native window of
// the widget hears motion until told otherwise.
void hearMotionEvents(QWidget *widget, bool heard);
