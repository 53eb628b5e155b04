#pragma once

#include "settings/RulerSettings.h"

#include <QByteArray>
#include <QString>

// The bytes each of the program's saves leaves in a Ruler.ini it creates, typed out
// here once so that a test states the expected file by its values.

// A fresh ruler's state: the default size at the default place on the test screen.
inline const RulerState kDefaultRulerState{437, 354, 1, TOrientation::Horizontal, TMeasureUnit::Pixels,
                                           300, 90};

// Exit writes position, Ontop, orientation and unit, then size.
inline QByteArray ExitLayout(const RulerState &s)
{
    return QStringLiteral("[Position]\r\nPositionX=%1\r\nPositionY=%2\r\n[Ontop]\r\nOntop=%3\r\n"
                          "[Orientation]\r\nStartRuler=%4\r\nStartMes=%5\r\n[RulerSize]\r\nsizew=%6\r\n"
                          "sizeh=%7\r\n")
        .arg(s.PositionX)
        .arg(s.PositionY)
        .arg(s.OnTop)
        .arg(static_cast<int>(s.Orientation))
        .arg(static_cast<int>(s.MeasureUnit))
        .arg(s.SizeW)
        .arg(s.SizeH)
        .toLatin1();
}

// The destroy handler writes the orientation before Ontop, so Ontop's section comes later.
inline QByteArray DestroyLayout(const RulerState &s)
{
    return QStringLiteral("[Position]\r\nPositionX=%1\r\nPositionY=%2\r\n[Orientation]\r\nStartRuler=%3\r\n"
                          "StartMes=%4\r\n[Ontop]\r\nOntop=%5\r\n[RulerSize]\r\nsizew=%6\r\nsizeh=%7\r\n")
        .arg(s.PositionX)
        .arg(s.PositionY)
        .arg(static_cast<int>(s.Orientation))
        .arg(static_cast<int>(s.MeasureUnit))
        .arg(s.OnTop)
        .arg(s.SizeW)
        .arg(s.SizeH)
        .toLatin1();
}

// The Options dialog's OK writes the four colour keys into a new file, then the opacity
// in a section of its own unless it is full.
inline QByteArray ColoursLayout(const RulerColours &c)
{
    const QString opacity =
        c.Opacity == 100 ? QString() : QStringLiteral("[Appearance]\r\nOpacity=%1\r\n").arg(c.Opacity);
    return QStringLiteral("[ColorSettings]\r\nlinecolor=%1\r\nBackgroundcolor=%2\r\nFontcolor=%3\r\n"
                          "Transparent=%4\r\n%5")
        .arg(c.LineColor)
        .arg(c.BackgroundColor)
        .arg(c.FontColor)
        .arg(c.Transparent ? 1 : 0)
        .arg(opacity)
        .toLatin1();
}
