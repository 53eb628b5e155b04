#pragma once

class QRegion;
class QWidget;

// Repaints the region of a top-level widget into its backing store and puts those pixels
// on its window at once, without the wait for the X server that Qt's own flush of a
// place it flushed before makes. False, having done nothing, where it cannot: then the
// caller repaints through Qt.
bool putPastBackingStore(QWidget *widget, const QRegion &region);
