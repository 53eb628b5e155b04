#include "app/RulerApp.h"

#include "core/ScreenLayout.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/DialogParts.h"
#include "dialogs/OptionsDialog.h"
#include "platform/Compositor.h"
#include "platform/DisplayLoss.h"
#include "platform/PointerTimer.h"
#include "platform/QtRuntimeFolder.h"
#include "platform/QtSettingsFolder.h"
#include "platform/RunningSave.h"
#include "platform/TerminationSignals.h"
#include "ruler/RulerWindow.h"
#include "settings/IniFile.h"
#include "settings/RulerSettings.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QScopeGuard>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// How long the message loop has to end the run after a termination signal: a save may
// wait out another copy's lock and still fail, or write the largest file, and say so first.
constexpr std::chrono::milliseconds kSignalGrace = kIniLockTimeout + std::chrono::seconds(3);
// How often measure mode asks whether a compositor runs.
constexpr int kCompositorWatchMs = 250;

// Whether the latest save failed, set before its box shows: a run ended while the box of a
// failed save at its end waits still ends with a failure. The signal watch's thread reads it.
std::atomic<bool> lastSaveFailed{false};

// With no one there to dismiss a box, a failed save is told on standard error.
void reportOnStandardError(const QString &message)
{
    std::fprintf(stderr, "%s\n", withFullStop(message).toLocal8Bit().constData());
}

// Ends the process now, without running anything more of the program; a save cut off
// leaves no file of its own and is reported. The exit status tells whether a save failed.
[[noreturn]] void endNow()
{
    const QString cutOff = abandonRunningSave();
    if (!cutOff.isEmpty())
        reportOnStandardError(cutOff);
    removeQtSettingsFolder();
    removeQtRuntimeFolder();
    std::fflush(stderr);
    std::_Exit(cutOff.isEmpty() && !lastSaveFailed.load() ? EXIT_SUCCESS : EXIT_FAILURE);
}

} // namespace

QString withFullStop(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

RulerApp::RulerApp()
{
    errorBox_ = [this](const QString &message) {
        QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message, QMessageBox::Ok);
        // Above the ruler, which may be kept on top of every other window.
        bool placed = false;
        prepareOpening(&box, ruler_.get(), placed);
        box.exec();
    };
    load();
    ruler_ = std::make_unique<RulerWindow>(model_);
    ruler_->applyModel();
    about_ = std::make_unique<AboutDialog>(ruler_.get());
    options_ = std::make_unique<OptionsDialog>(ruler_.get());
    connect(options_.get(), &OptionsDialog::coloursChosen, this, [this](const RulerColours &live) {
        model_.live = live;
        ruler_->redrawFace();
        ruler_->showOpacity();
    });
    const RulerMenu *menu = ruler_->menu();
    connect(menu, &RulerMenu::optionsChosen, this, &RulerApp::showOptions);
    connect(menu, &RulerMenu::aboutChosen, this, &RulerApp::showAbout);
    connect(menu, &RulerMenu::exitChosen, this, &RulerApp::exit);
    connect(ruler_.get(), &RulerWindow::measureModeAsked, this, &RulerApp::toggleMeasureMode);
    // A compositor may come or go while measure mode is open: X11 tells only those who ask.
    compositorWatch_.setInterval(kCompositorWatchMs);
    connect(&compositorWatch_, &QTimer::timeout, this, [this] {
        if (measure_)
            measure_->followCompositor(compositorRuns());
    });
    // A termination signal closes the ruler, so the run ends as usual and the state is
    // saved; a run that has not ended in time ends without a save.
    watchTerminationSignals(
        this, static_cast<int>(kSignalGrace.count()), [this] { ruler_->close(); }, endNow);
    // Another program destroying the window ends the run as a close does.
    watchWindowDestroyed(ruler_.get(), [this] { ruler_->close(); });
    // A lost display takes the boxes with it: the state is saved as at a termination
    // signal, and the run ends.
    watchDisplayLoss([this] {
        errorBox_ = reportOnStandardError;
        saveOnEnd();
        endNow();
    });
}

RulerApp::~RulerApp()
{
    stopWatchingDisplayLoss();
    stopWatchingTerminationSignals();
}

// A place saved on a monitor that has gone since is brought back where it can be seen; a
// size no one could use is shown at the nearest usable one, and saved as it was read.
void RulerApp::load()
{
    model_ = loadRulerModel(settingsFile(), primaryScreenRect());
    const QSize shown = usableSize(model_.size, model_.orientation);
    const QRect saved = boundedWindow(model_.place.x(), model_.place.y(), shown.width(), shown.height());
    model_.place = startPlace(saved, screenRects()).topLeft();
}

int RulerApp::run()
{
    connect(ruler_.get(), &RulerWindow::closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    ruler_->show();
    QCoreApplication::exec();
    return saveOnEnd() ? EXIT_SUCCESS : EXIT_FAILURE;
}

bool RulerApp::saveOnEnd()
{
    return guard([this] {
        IniFile ini = settingsFile();
        saveRulerStateAtShutdown(ini, model_);
    });
}

// The readout rests while the dialog is open. OK saves the colours and opacity, and only
// a save that succeeds makes them the ruler's own and marks them applied. Cancel leaves a
// colour tried on show until the next showing, but puts the saved opacity back at once.
void RulerApp::showOptions()
{
    PointerTimer *poll = ruler_->pointerTimer();
    poll->stop();
    const auto resumeReadout = qScopeGuard([poll] { poll->start(); });
    model_.showLoadedReadoutOptions();
    if (!options_->edit(model_.live)) {
        model_.showLoadedOpacity();
        ruler_->showOpacity();
        return;
    }
    guard([this] {
        RulerModel chosen = model_;
        chosen.applyColours(options_->colours());
        IniFile ini = settingsFile();
        saveColours(ini, chosen);
        model_ = chosen;
        // The logos take the background only here and at a showing of the ruler.
        ruler_->setLogoBackground(model_.live.backgroundColour);
        ruler_->redrawFace();
        // The readout on show takes the saved decimals and marker at once.
        if (ruler_->shownReadout())
            ruler_->redrawReadout();
    });
}

void RulerApp::toggleMeasureMode()
{
    if (measure_) {
        closeMeasureMode();
        return;
    }
    measure_ = new MeasureOverlay(ruler_.get(), model_.live, model_.unit, compositorRuns());
    measure_->showMagnifier(model_.magnifier);
    followMeasureSource();
    ruler_->sendKeysTo(measure_);
    connect(measure_, &MeasureOverlay::sourceChanged, this, &RulerApp::followMeasureSource);
    connect(measure_, &MeasureOverlay::closed, ruler_.get(), &RulerWindow::measureModeClosed);
    // Closed, it is gone for the program, whenever Qt deletes it: the next M opens anew.
    connect(measure_, &MeasureOverlay::closed, this, [this] {
        measure_ = nullptr;
        compositorWatch_.stop();
    });
    connect(measure_, &MeasureOverlay::magnifierToggled, this, [this](bool on) {
        model_.magnifier = on;
        saveMagnifier();
    });
    measure_->open();
    compositorWatch_.start();
}

// Where measure mode shows a still picture, the ruler lies beneath it and repaints into it.
void RulerApp::followMeasureSource()
{
    if (measure_ && measure_->showsStillPicture()) {
        ruler_->repaintInto(
            [overlay = measure_.data()](const QRegion &changed) { overlay->rulerChanged(changed); });
        return;
    }
    ruler_->repaintInto({});
}

void RulerApp::closeMeasureMode()
{
    if (measure_)
        measure_->close();
}

// Only Z writes the [Measure] section, so a file it never saw loads and saves as before.
void RulerApp::saveMagnifier()
{
    guard([this] {
        IniFile ini = settingsFile();
        saveMeasureSettings(ini, model_);
    });
}

void RulerApp::showAbout()
{
    about_->showOverRuler();
}

// A failed save leaves the ruler open.
void RulerApp::exit()
{
    const bool saved = guard([this] {
        IniFile ini = settingsFile();
        saveRulerStateAtExit(ini, model_);
    });
    if (saved)
        ruler_->close();
}

bool RulerApp::guard(const std::function<void()> &save)
{
    try {
        save();
        lastSaveFailed.store(false);
        return true;
    } catch (const std::exception &error) {
        lastSaveFailed.store(true);
        const QString text = QString::fromStdString(error.what());
        if (isEndingBySignal()) {
            reportOnStandardError(text);
            endNow();
        }
        // Measure mode's window stands above every other, the box's too: it closes first.
        closeMeasureMode();
        errorBox_(withFullStop(text));
        return false;
    }
}
