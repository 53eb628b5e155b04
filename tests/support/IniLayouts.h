#pragma once

#include "settings/RulerSettings.h"

#include <QByteArray>
#include <QString>

// The bytes each of the program's saves leaves in a Ruler.ini it creates, typed out
// here once so that a test states the expected file by its values.

// A fresh ruler's state: the default size at the default place on the test screen.
inline const RulerState kDefaultRulerState{437, 354, 1, Orientation::Horizontal, Unit::Pixels, 300, 90};

// Exit writes position, Ontop, orientation and unit, then size.
inline QByteArray ExitLayout(const RulerState &s)
{
    return QStringLiteral("[Position]\r\nPositionX=%1\r\nPositionY=%2\r\n[Ontop]\r\nOntop=%3\r\n"
                          "[Orientation]\r\nStartRuler=%4\r\nStartMes=%5\r\n[RulerSize]\r\nsizew=%6\r\n"
                          "sizeh=%7\r\n")
        .arg(s.positionX)
        .arg(s.positionY)
        .arg(s.onTop)
        .arg(static_cast<int>(s.orientation))
        .arg(static_cast<int>(s.unit))
        .arg(s.width)
        .arg(s.height)
        .toLatin1();
}

// The save at the end of the run writes the orientation before Ontop, so Ontop's section comes later.
inline QByteArray DestroyLayout(const RulerState &s)
{
    return QStringLiteral("[Position]\r\nPositionX=%1\r\nPositionY=%2\r\n[Orientation]\r\nStartRuler=%3\r\n"
                          "StartMes=%4\r\n[Ontop]\r\nOntop=%5\r\n[RulerSize]\r\nsizew=%6\r\nsizeh=%7\r\n")
        .arg(s.positionX)
        .arg(s.positionY)
        .arg(static_cast<int>(s.orientation))
        .arg(static_cast<int>(s.unit))
        .arg(s.onTop)
        .arg(s.width)
        .arg(s.height)
        .toLatin1();
}

// The Options dialog's OK writes the four colour keys into a new file, then the opacity
// in a section of its own unless it is full.
inline QByteArray ColoursLayout(const RulerColours &c)
{
    const QString opacity =
        c.opacity == 100 ? QString() : QStringLiteral("[Appearance]\r\nOpacity=%1\r\n").arg(c.opacity);
    return QStringLiteral("[ColorSettings]\r\nlinecolor=%1\r\nBackgroundcolor=%2\r\nFontcolor=%3\r\n"
                          "Transparent=%4\r\n%5")
        .arg(c.lineColour)
        .arg(c.backgroundColour)
        .arg(c.fontColour)
        .arg(c.transparent ? 1 : 0)
        .arg(opacity)
        .toLatin1();
}
