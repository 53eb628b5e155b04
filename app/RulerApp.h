#pragma once

#include "core/RulerModel.h"
#include "measure/MeasureOverlay.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class AboutDialog;
class OptionsDialog;
class RulerWindow;

// The program: the ruler's model loaded from Ruler.ini, the ruler window, its two
// dialogs and measure mode, the saves, the error box that reports a failed one, and the end of the run
// at a termination signal or when the display or the window is lost.
class RulerApp : public QObject
{
    Q_OBJECT
public:
    // Loads Ruler.ini and builds the windows, all hidden.
    RulerApp();
    ~RulerApp() override;

    // Shows the ruler and runs until it closes; then saves the ruler's state. The exit
    // status: EXIT_FAILURE when that save failed.
    int run();
    // Saves the ruler's state as the end of the run does; false when that failed.
    bool saveOnEnd();

    RulerModel &model() { return model_; }
    RulerWindow &ruler() { return *ruler_; }
    OptionsDialog &optionsDialog() { return *options_; }
    AboutDialog &aboutDialog() { return *about_; }
    // Measure mode's window while it is open.
    MeasureOverlay *measure() const { return measure_; }

    // Replaces the error box, so tests can see what it would show.
    void setErrorBox(std::function<void(const QString &)> box) { errorBox_ = std::move(box); }

    // The menu's commands that reach beyond the ruler.
    void showOptions();
    void showAbout();
    void exit();
    // Opens measure mode over every monitor, or closes it when open.
    void toggleMeasureMode();
    void closeMeasureMode();
    // Saves measure mode's choice of lens, made with Z.
    void saveMagnifier();

private:
    void load();
    void followMeasureSource();
    // Runs a save; one that fails is shown in the error box and the run goes on. Once a
    // termination signal is ending the run, the error goes to standard error instead and
    // the process ends at once, with a failure, as nobody may be there to dismiss a box.
    // False when it failed.
    bool guard(const std::function<void()> &save);

    RulerModel model_;
    std::unique_ptr<RulerWindow> ruler_;
    std::unique_ptr<OptionsDialog> options_;
    std::unique_ptr<AboutDialog> about_;
    // Open or opening until it closes; it deletes itself later.
    QPointer<MeasureOverlay> measure_;
    QTimer compositorWatch_;
    std::function<void(const QString &)> errorBox_;
};

// Appends a full stop to an error message unless it already ends in one or in a
// character at or below it.
QString withFullStop(const QString &message);
