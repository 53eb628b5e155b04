#include "platform/Application.h"

#include "platform/Form.h"

#include <QMessageBox>
#include <QSettings>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <csignal>
#include <exception>
#include <sys/socket.h>
#include <unistd.h>

TApplication *Application = nullptr;

namespace {

int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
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
    QuitOnTerminationSignals();
}

TApplication::~TApplication()
{
    DestroyForms();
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

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        ShowError(QString::fromStdString(error.what()));
        return true;
    }
}

void TApplication::ShowError(const QString &message)
{
    errorBox_(WithFullStop(message));
}

// A termination signal closes the main form from the message loop, so shutdown runs
// its usual order and the ruler's state is saved.
void TApplication::QuitOnTerminationSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const auto readCount = ::read(signalPipe[0], &byte, 1);
        if (!forms_.empty())
            forms_.front()->close();
        else
            quit();
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signalNumber, &action, nullptr);
}

void UseDevicePixelsOnX11()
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

void KeepQtSettingsOutOfHome()
{
    static QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
}
