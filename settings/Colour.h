#pragma once

#include <QColor>

// Ruler.ini stores a colour as an integer laid out 0x00BBGGRR, in decimal. A top byte
// that is not zero is ignored for drawing.
inline QColor colourFromStored(int stored)
{
    return QColor(stored & 0xFF, (stored >> 8) & 0xFF, (stored >> 16) & 0xFF);
}

inline int storedColour(const QColor &colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}
