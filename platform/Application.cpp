#include "platform/Application.h"

#include "platform/Form.h"

#include <QDir>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

TApplication *Application = nullptr;

namespace {

// How long the message loop has to end the run after a termination signal.
constexpr int kSignalGraceMs = 2000;
constexpr char kSignalByte = 1;
constexpr char kStopByte = 0;
constexpr int kWaitForEver = -1;

int signalPipe[2] = {-1, -1};
// Lock-free, so the signal handler may set it.
std::atomic<bool> endingBySignal{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void OnTerminationSignal(int)
{
    endingBySignal.store(true);
    const int savedErrno = errno;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &kSignalByte, 1);
    errno = savedErrno;
}

void SetTerminationHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}

// The next byte from the signal pipe, or -1 when none came within `timeoutMs`.
int ReadSignalByte(int timeoutMs)
{
    pollfd ready = {signalPipe[0], POLLIN, 0};
    int count = 0;
    do
        count = ::poll(&ready, 1, timeoutMs);
    while (count < 0 && errno == EINTR);
    char byte = kStopByte;
    if (count <= 0 || ::read(signalPipe[0], &byte, 1) != 1)
        return -1;
    return byte;
}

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
    ::_exit(0);
}

} // namespace

QString WithFullStop(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + u'.';
    return message;
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    Application = this;
    errorBox_ = [this](const QString &message) {
        QMessageBox box(QMessageBox::Critical, Title(), message, QMessageBox::Ok);
        box.exec();
    };
    EndOnTerminationSignals();
}

TApplication::~TApplication()
{
    DestroyForms();
    StopWatchingSignals();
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
    if (endingBySignal.load()) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        EndNow();
    }
    errorBox_(text);
}

// A termination signal closes the main form from the message loop, so shutdown runs
// its usual order and the ruler's state is saved. A thread of its own watches the
// clock: if the run has not ended within the grace time, or at a second signal, the
// process ends without a save, whatever the GUI thread is doing.
void TApplication::EndOnTerminationSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    signalWatch_ = std::thread([this] {
        if (ReadSignalByte(kWaitForEver) != kSignalByte)
            return;
        QMetaObject::invokeMethod(
            this, [this] { CloseMainForm(); }, Qt::QueuedConnection);
        if (ReadSignalByte(kSignalGraceMs) != kStopByte)
            EndNow();
    });
    SetTerminationHandler(OnTerminationSignal);
}

void TApplication::StopWatchingSignals()
{
    if (!signalWatch_.joinable())
        return;
    SetTerminationHandler(SIG_DFL);
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &kStopByte, 1);
    signalWatch_.join();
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

void ConfigureQtForX11()
{
    // Qt's own event dispatcher wakes for the 10 ms timers at a fraction of glib's cost.
    qputenv("QT_NO_GLIB", "1");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    qunsetenv("QT_AUTO_SCREEN_SCALE_FACTOR");
    // Placing the window and reading the pointer anywhere need X11, also under Wayland.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform.startsWith("wayland"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

void StartReadingFontConfiguration()
{
    std::thread(FcInit).detach();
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
