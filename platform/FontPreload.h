#pragma once

// Reads the system's font configuration on a thread of its own, while Qt loads and
// connects to the display; the first text drawn would otherwise wait for it. Does
// nothing where Qt's fonts do not come through fontconfig.
void startReadingFontConfiguration();
