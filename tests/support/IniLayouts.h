#pragma once

#include "core/RulerModel.h"
#include "settings/Colour.h"

#include <QByteArray>
#include <QString>

#include <tuple>

// The bytes each of the program's saves leaves in a Ruler.ini it creates, typed out
// here once so that a test states the expected file by its values.

// The seven values that the ruler's state saves write, as a test states them.
struct SavedState {
    int positionX;
    int positionY;
    int onTop;
    Orientation orientation;
    Unit unit;
    int width;
    int height;

    static SavedState of(const RulerModel &m)
    {
        return {m.place.x(), m.place.y(), m.onTop, m.orientation, m.unit, m.size.width(), m.size.height()};
    }
    RulerModel model() const
    {
        RulerModel model;
        model.place = QPoint(positionX, positionY);
        model.onTop = onTop;
        model.orientation = orientation;
        model.unit = unit;
        model.size = QSize(width, height);
        return model;
    }
    // Comparable and printable.
    auto fields() const
    {
        return std::make_tuple(positionX, positionY, onTop, int(orientation), int(unit), width, height);
    }
};

// A fresh ruler's state: the default size at the default place on the test screen.
inline const SavedState kDefaultRulerState{437, 354, 1, Orientation::Horizontal, Unit::Pixels, 300, 90};

// Colours as Ruler.ini stores them.
inline RulerColours storedColours(int line, int background, int font, bool transparent, int opacity)
{
    return {colourFromStored(line), colourFromStored(background), colourFromStored(font), transparent,
            opacity};
}

// A model whose loaded colours, the ones the colour save writes, are these.
inline RulerModel withColours(const RulerColours &colours)
{
    RulerModel model;
    model.loaded = colours;
    return model;
}

// Every value a load reads, in the file's own terms, colours as stored.
struct LoadedValues {
    int lineColour;
    int backgroundColour;
    int fontColour;
    bool transparent;
    int onTop;
    int positionX;
    int positionY;
    Orientation orientation;
    Unit unit;
    int width;
    int height;
    int opacity;
    bool magnifier;
    bool decimals;
    bool marker;

    static LoadedValues of(const RulerModel &m)
    {
        const RulerColours &c = m.loaded;
        return {storedColour(c.lineColour),
                storedColour(c.backgroundColour),
                storedColour(c.fontColour),
                c.transparent,
                m.onTop,
                m.place.x(),
                m.place.y(),
                m.orientation,
                m.unit,
                m.size.width(),
                m.size.height(),
                c.opacity,
                m.magnifier,
                c.decimals,
                c.marker};
    }
};

// Exit writes position, Ontop, orientation and unit, then size.
inline QByteArray exitLayout(const SavedState &s)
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
inline QByteArray destroyLayout(const SavedState &s)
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
// in a section of its own unless it is full, then each readout option that is on.
inline QByteArray coloursLayout(const RulerColours &c)
{
    const QString opacity =
        c.opacity == 100 ? QString() : QStringLiteral("[Appearance]\r\nOpacity=%1\r\n").arg(c.opacity);
    const QString readout = QString::fromLatin1(c.decimals || c.marker ? "[Readout]\r\n" : "") +
                            QString::fromLatin1(c.decimals ? "Decimals=1\r\n" : "") +
                            QString::fromLatin1(c.marker ? "Marker=1\r\n" : "");
    return QStringLiteral("[ColorSettings]\r\nlinecolor=%1\r\nBackgroundcolor=%2\r\nFontcolor=%3\r\n"
                          "Transparent=%4\r\n%5%6")
        .arg(storedColour(c.lineColour))
        .arg(storedColour(c.backgroundColour))
        .arg(storedColour(c.fontColour))
        .arg(c.transparent ? 1 : 0)
        .arg(opacity, readout)
        .toLatin1();
}
