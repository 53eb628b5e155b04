#include "platform/QtStart.h"

#include "platform/Display.h"

#include <cstring>

namespace {

// Qt's own event dispatcher wakes for the 10 ms timers at a fraction of glib's cost.
const char kNoGlib[] = "QT_NO_GLIB";

bool IsPlatformFlag(const char *argument)
{
    return std::strcmp(argument, "-platform") == 0 || std::strcmp(argument, "--platform") == 0;
}

// The platform named on the command line, as Qt reads it, if any.
std::optional<QByteArray> PlatformArgument(int argc, char **argv)
{
    std::optional<QByteArray> named;
    for (int i = 1; i + 1 < argc; ++i)
        if (IsPlatformFlag(argv[i]))
            named = QByteArray(argv[++i]);
    return named;
}

} // namespace

TQtStart::TQtStart(int argc, char **argv) : argv_(argv, argv + argc)
{
    ChoosePlatform(argc, argv);
    argc_ = static_cast<int>(argv_.size());
    argv_.push_back(nullptr);
    SetQtVariables();
}

void TQtStart::ChoosePlatform(int argc, char **argv)
{
    const QByteArray fromEnvironment = qgetenv("QT_QPA_PLATFORM");
    if (const std::optional<QByteArray> named = PlatformArgument(argc, argv)) {
        platform_ = *named;
    } else if (!fromEnvironment.isEmpty() && !fromEnvironment.startsWith("wayland")) {
        platform_ = fromEnvironment;
    } else if (!NativeQtPlatform().isEmpty()) {
        // Right after the program's name: a -platform left without its value at the end
        // is then the one Qt ignores.
        platform_ = platformName_ = NativeQtPlatform();
        argv_.insert(argv_.begin() + (argc > 0 ? 1 : 0), {platformFlag_, platformName_.data()});
    } else {
        platform_ = fromEnvironment;
    }
}

void TQtStart::SetQtVariables()
{
    if (qEnvironmentVariableIsSet(kNoGlib))
        savedNoGlib_ = qgetenv(kNoGlib);
    qputenv(kNoGlib, "1");
}

void TQtStart::RestoreEnvironment()
{
    if (savedNoGlib_)
        qputenv(kNoGlib, *savedNoGlib_);
    else
        qunsetenv(kNoGlib);
}
