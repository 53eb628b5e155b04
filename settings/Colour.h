#pragma once

#include <QColor>

// A colour as Ruler.ini stores it, laid out as 0x00BBGGRR; a top byte that is not zero
// is ignored for drawing.
using TColor = int;

inline QColor ToQColor(TColor colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

inline TColor FromQColor(const QColor &colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}
