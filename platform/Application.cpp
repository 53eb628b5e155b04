#include "platform/Application.h"

#include "platform/Form.h"
#include "platform/QtStart.h"
#include "platform/TerminationSignals.h"

#include <QDir>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <optional>

TApplication *Application = nullptr;

namespace {

// How long the message loop has to end the run after a termination signal.
constexpr int kSignalGraceMs = 2000;

struct TQtSettingsFolder {
    std::mutex lock;
    std::optional<QTemporaryDir> folder;
};

// Made on first use, so it is destroyed (and the folder removed) after Qt's colour
// dialog has written its custom colours at exit.
TQtSettingsFolder &QtSettingsFolder()
{
    static TQtSettingsFolder settings;
    return settings;
}

void RemoveQtSettingsFolder()
{
    TQtSettingsFolder &settings = QtSettingsFolder();
    const std::lock_guard<std::mutex> hold(settings.lock);
    settings.folder.reset();
}

// Ends the process now, without running anything more of the program.
[[noreturn]] void EndNow()
{
    RemoveQtSettingsFolder();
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

TApplication::TApplication(TQtStart &start) : QApplication(start.Argc(), start.Argv())
{
    // Qt has read its settings from the environment; what the run starts sees the user's.
    start.RestoreEnvironment();
    Application = this;
    errorBox_ = [this](const QString &message) {
        QMessageBox box(QMessageBox::Critical, Title(), message, QMessageBox::Ok);
        box.exec();
    };
    // A termination signal closes the main form, so shutdown runs its usual order and the
    // ruler's state is saved; a run that has not ended in time ends without a save.
    WatchTerminationSignals(
        this, kSignalGraceMs, [this] { CloseMainForm(); }, EndNow);
}

TApplication::~TApplication()
{
    DestroyForms();
    StopWatchingTerminationSignals();
    Application = nullptr;
}

void TApplication::SetTitle(const QString &title)
{
    // Only the name: a display name would be appended to every window's caption.
    setApplicationName(title);
}

void TApplication::Adopt(TForm *form)
{
    forms_.push_back(form);
    Guard(form->OnCreate);
}

int TApplication::Run()
{
    if (!forms_.empty()) {
        TForm *mainForm = forms_.front();
        connect(mainForm, &TForm::Closed, this, &QCoreApplication::quit, Qt::QueuedConnection);
        mainForm->show();
        exec();
    }
    DestroyForms();
    return 0;
}

void TApplication::DestroyForms()
{
    while (!forms_.empty()) {
        TForm *form = forms_.back();
        forms_.pop_back();
        Guard(form->OnDestroy);
        delete form;
    }
}

void TApplication::Guard(const std::function<void()> &handler)
{
    try {
        if (handler)
            handler();
    } catch (const std::exception &error) {
        ShowError(QString::fromStdString(error.what()));
    }
}

void TApplication::ShowError(const QString &message)
{
    const QString text = WithFullStop(message);
    if (EndingBySignal()) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        EndNow();
    }
    errorBox_(text);
}

void TApplication::CloseMainForm()
{
    if (!forms_.empty())
        forms_.front()->close();
    else
        quit();
}

void PostGuarded(QObject *context, std::function<void()> handler)
{
    QMetaObject::invokeMethod(context, Guarded(std::move(handler)), Qt::QueuedConnection);
}

void KeepQtSettingsOutOfHome()
{
    TQtSettingsFolder &settings = QtSettingsFolder();
    const std::lock_guard<std::mutex> hold(settings.lock);
    if (settings.folder)
        return;
    settings.folder.emplace(QDir::tempPath() + QStringLiteral("/lintro-ruler-XXXXXX"));
    // Without a temporary folder Qt's settings go where nothing can be written.
    const QString path = settings.folder->isValid() ? settings.folder->path() : QStringLiteral("/dev/null");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
}
