#pragma once

#include "app/RulerApp.h"
#include "ruler/RulerWindow.h"
#include <QColor>

#include <QAction>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "support/IniFolder.h"

#include <gtest/gtest.h>

// A run of the program in a folder of its own: Ruler.ini lives there, the pointer is
// wherever the test puts it, and the error box only records.
class RulerFixture : public IniFolderTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads Ruler.ini and builds the ruler and its dialogs, all hidden.
    void createForms();
    // Builds the program and shows the ruler, as the start does, from a Ruler.ini with
    // these bytes, or from none.
    void startRuler(const QByteArray &ini = {});
    // Ends the run as the program does: the ruler's state is saved, then the windows go.
    void shutDown();

    RulerApp &app() { return *app_; }
    RulerWindow &ruler() { return app_->ruler(); }
    RulerModel &model() { return app_->model(); }
    // Measure mode's window once it shows over the screen, its picture taken; null when
    // it does not show.
    MeasureOverlay *shownMeasureMode();

    void setPointer(QPoint screenPoint) { pointer_ = screenPoint; }
    // Where the display cannot follow it, as over a Wayland window under XWayland.
    void hidePointer() { pointer_.reset(); }

    // Right-clicks the middle of the ruler with the pointer there and, once the popup
    // menu is open, types `keys` into it as a user would; then lets the chosen command
    // run. Returns where the menu opened, if it did.
    std::optional<QPoint> useMenu(const std::vector<Qt::Key> &keys);
    // Runs a menu item as a choice in the open menu does, and then its command.
    static void choose(QAction *item);
    // Act on the next popup menu or modal dialog from within its own loop as soon as it shows.
    void whenMenuShows(std::function<void(QWidget *menu)> act);
    void whenDialogShows(std::function<void(QWidget *dialog)> act);

    // The face and the readout as the ruler window paints them now, without the logos.
    QImage rulerPicture();
    // The window shows the whole face of a ruler of this size, orientation and unit in
    // the model's colours, with the full readout of that length.
    void expectFaceAndReadout(QSize size, Orientation orientation, Unit unit);
    QColor pixel(int x, int y);

private:
    std::unique_ptr<RulerApp> app_;
    std::optional<QPoint> pointer_ = QPoint();
    QObject watchers_;
};

// The colour that Ruler.ini stores as this integer.
QColor fileColour(int stored);
