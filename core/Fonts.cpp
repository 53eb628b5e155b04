/*
 * Builds the interface font anew per call: 8 * 96 / 72 = 10.67, so 11 pixels.
 */
#include "core/Fonts.h"

QFont interfaceFont()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}
