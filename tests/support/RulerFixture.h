#pragma once

#include "platform/Canvas.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>

#include "support/IniFolder.h"

#include <gtest/gtest.h>

// A run of the program's windows in a folder of their own: Ruler.ini lives there,
// the pointer is wherever the test puts it, and the error box only records.
class RulerFixture : public IniFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the ruler, the Options and the About window, in that order, all hidden.
    void CreateForms();
    // Creates the windows and shows the ruler, as the message loop does at start.
    void StartRuler();
    // Shuts down as the program does: About, Options, then the ruler, which saves.
    void ShutDown();

    void SetPointer(QPoint screenPoint) { pointer_ = screenPoint; }

    // The ruler's bitmap as it stands.
    static QImage RulerPicture();
    static QColor Pixel(int x, int y);

private:
    QPoint pointer_;
};

QColor Colour(TColor colour);
