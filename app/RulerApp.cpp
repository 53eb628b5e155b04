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

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// How long the message loop has to end the run after a termination signal: a save may
// wait out another copy's lock and still fail, or write the largest file, and say so first.
constexpr std::chrono::milliseconds kSignalGrace = kIniLockTimeout + std::chrono::seconds(3);

// With no one there to dismiss a box, a failed save is told on standard error.
void ReportOnStandardError(const QString &message)
{
    std::fprintf(stderr, "%s\n", WithFullStop(message).toLocal8Bit().constData());
}

// Ends the process now, without running anything more of the program; a save cut off
// leaves no file of its own and is reported.
[[noreturn]] void EndNow()
{
    const QString cutOff = AbandonRunningSave();
    if (!cutOff.isEmpty())
        ReportOnStandardError(cutOff);
    RemoveQtSettingsFolder();
    RemoveQtRuntimeFolder();
    std::fflush(stderr);
    std::_Exit(0);
}

} // namespace

QString WithFullStop(const QString &message)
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
        PrepareOpening(&box, ruler_.get(), placed);
        box.exec();
    };
    Load();
    ruler_ = std::make_unique<RulerWindow>(model_);
    ruler_->ApplyModel();
    about_ = std::make_unique<AboutDialog>(ruler_.get());
    options_ = std::make_unique<OptionsDialog>(ruler_.get());
    connect(options_.get(), &OptionsDialog::ColoursChosen, this, [this](const RulerColours &live) {
        model_.live = live;
        ruler_->RedrawFace();
        ruler_->ShowOpacity();
    });
    const RulerMenu *menu = ruler_->Menu();
    connect(menu, &RulerMenu::OptionsChosen, this, &RulerApp::ShowOptions);
    connect(menu, &RulerMenu::AboutChosen, this, &RulerApp::ShowAbout);
    connect(menu, &RulerMenu::ExitChosen, this, &RulerApp::Exit);
    connect(ruler_.get(), &RulerWindow::MeasureModeAsked, this, &RulerApp::ToggleMeasureMode);
    // A termination signal closes the ruler, so the run ends as usual and the state is
    // saved; a run that has not ended in time ends without a save.
    WatchTerminationSignals(
        this, static_cast<int>(kSignalGrace.count()), [this] { ruler_->close(); }, EndNow);
    // Another program destroying the window ends the run as a close does.
    WatchWindowDestroyed(ruler_.get(), [this] { ruler_->close(); });
    // A lost display takes the boxes with it: the state is saved as at a termination
    // signal, and the run ends.
    WatchDisplayLoss([this] {
        errorBox_ = ReportOnStandardError;
        SaveOnEnd();
        EndNow();
    });
}

RulerApp::~RulerApp()
{
    StopWatchingDisplayLoss();
    StopWatchingTerminationSignals();
}

// A place saved on a monitor that has gone since is brought back where it can be seen; a
// size no one could use is shown at the nearest usable one, and saved as it was read.
void RulerApp::Load()
{
    model_ = LoadRulerModel(SettingsFile(), PrimaryScreenRect());
    const QSize shown = UsableSize(model_.size, model_.orientation);
    const QRect saved = BoundedWindow(model_.place.x(), model_.place.y(), shown.width(), shown.height());
    model_.place = StartPlace(saved, ScreenRects()).topLeft();
}

int RulerApp::Run()
{
    connect(ruler_.get(), &RulerWindow::Closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    ruler_->show();
    QCoreApplication::exec();
    SaveOnEnd();
    return 0;
}

void RulerApp::SaveOnEnd()
{
    Guard([this] {
        IniFile ini = SettingsFile();
        SaveRulerStateAtShutdown(ini, model_);
    });
}

// The readout rests while the dialog is open. OK saves the colours and opacity, and only
// a save that succeeds makes them the ruler's own and marks them applied. Cancel leaves a
// colour tried on show until the next showing, but puts the saved opacity back at once.
void RulerApp::ShowOptions()
{
    PointerTimer *poll = ruler_->PointerClock();
    poll->stop();
    const auto resumeReadout = qScopeGuard([poll] { poll->start(); });
    if (!options_->Edit(model_.live)) {
        model_.ShowLoadedOpacity();
        ruler_->ShowOpacity();
        return;
    }
    Guard([this] {
        RulerModel chosen = model_;
        chosen.ApplyColours(options_->Colours());
        IniFile ini = SettingsFile();
        SaveColours(ini, chosen);
        model_ = chosen;
        // The logos take the background only here and at a showing of the ruler.
        ruler_->SetLogoBackground(model_.live.backgroundColour);
        ruler_->RedrawFace();
    });
}

// Where no compositor runs, the ruler lies beneath the overlay's still picture and
// repaints into it.
void RulerApp::ToggleMeasureMode()
{
    if (measure_) {
        CloseMeasureMode();
        return;
    }
    measure_ = new MeasureOverlay(ruler_.get(), model_.live, model_.unit, CompositorRuns());
    measure_->ShowMagnifier(model_.magnifier);
    if (measure_->ShowsStillPicture())
        ruler_->RepaintInto(
            [overlay = measure_.data()](const QRegion &changed) { overlay->RulerChanged(changed); });
    connect(measure_, &MeasureOverlay::Closed, ruler_.get(), &RulerWindow::MeasureModeClosed);
    connect(measure_, &MeasureOverlay::MagnifierToggled, this, [this](bool on) {
        model_.magnifier = on;
        SaveMagnifier();
    });
    measure_->Open();
}

void RulerApp::CloseMeasureMode()
{
    if (measure_)
        measure_->close();
}

// Only Z writes the [Measure] section, so a file it never saw loads and saves as before.
void RulerApp::SaveMagnifier()
{
    Guard([this] {
        IniFile ini = SettingsFile();
        SaveMeasureSettings(ini, model_);
    });
}

void RulerApp::ShowAbout()
{
    about_->Show();
}

// A failed save leaves the ruler open.
void RulerApp::Exit()
{
    const bool saved = Guard([this] {
        IniFile ini = SettingsFile();
        SaveRulerStateAtExit(ini, model_);
    });
    if (saved)
        ruler_->close();
}

bool RulerApp::Guard(const std::function<void()> &save)
{
    try {
        save();
        return true;
    } catch (const std::exception &error) {
        const QString text = QString::fromStdString(error.what());
        if (EndingBySignal()) {
            ReportOnStandardError(text);
            EndNow();
        }
        // Measure mode's window stands above every other, the box's too: it closes first.
        CloseMeasureMode();
        errorBox_(WithFullStop(text));
        return false;
    }
}
