#pragma once

#include "platform/Canvas.h"

#include <QAction>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <vector>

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
    // Creates the windows and shows the ruler, as the message loop does at start, from
    // a Ruler.ini with these bytes, or from none.
    void StartRuler(const QByteArray &ini = {});
    // Shuts down as the program does: About, Options, then the ruler, which saves.
    void ShutDown();

    void SetPointer(QPoint screenPoint) { pointer_ = screenPoint; }

    // Right-clicks the middle of the ruler with the pointer there and, once the popup
    // menu is open, types `keys` into it as a user would; then lets the chosen command
    // run. Returns where the menu opened, if it did.
    std::optional<QPoint> UseMenu(const std::vector<Qt::Key> &keys);
    // Runs a menu item as a choice in the open menu does, and then its command.
    static void Choose(QAction *item);
    // Act on the next popup menu or modal dialog from within its own loop as soon as it shows.
    void WhenMenuShows(std::function<void(QWidget *menu)> act);
    void WhenDialogShows(std::function<void(QWidget *dialog)> act);

    // The ruler's bitmap as it stands.
    static QImage RulerPicture();
    static QColor Pixel(int x, int y);

private:
    QPoint pointer_;
    QObject watchers_;
};

QColor Colour(TColor colour);
