#include "platform/QtStart.h"

#include "platform/Display.h"

#include <cstring>

namespace {

// Qt's own event dispatcher wakes for the 10 ms timers at a fraction of glib's cost.
const char kNoGlib[] = "QT_NO_GLIB";

bool isPlatformFlag(const char *argument)
{
    return std::strcmp(argument, "-platform") == 0 || std::strcmp(argument, "--platform") == 0;
}

// Where the platform named on the command line stands in the arguments, as Qt reads
// them (the last one counts); -1 when none is named.
int namedPlatformIndex(int argc, char **argv)
{
    int named = -1;
    for (int i = 1; i + 1 < argc; ++i)
        if (isPlatformFlag(argv[i]))
            named = ++i;
    return named;
}

// A Wayland window cannot place itself, so the ruler never runs as one.
bool usable(const QByteArray &platform)
{
    return !platform.isEmpty() && !platform.toLower().startsWith("wayland");
}

} // namespace

QtStart::QtStart(int argc, char **argv) : argv_(argv, argv + argc)
{
    choosePlatform(argc, argv);
    argc_ = static_cast<int>(argv_.size());
    argv_.push_back(nullptr);
    setQtVariables();
}

void QtStart::choosePlatform(int argc, char **argv)
{
    const QByteArray fromEnvironment = qgetenv("QT_QPA_PLATFORM");
    const int named = namedPlatformIndex(argc, argv);
    if (named >= 0 && usable(argv[named])) {
        platform_ = argv[named];
    } else if (named < 0 && usable(fromEnvironment)) {
        platform_ = fromEnvironment;
    } else if (!nativeQtPlatform().isEmpty()) {
        platform_ = platformName_ = nativeQtPlatform();
        if (named >= 0)
            argv_[named] = platformName_.data();
        else
            // Right after the program's name: a -platform left without its value at the
            // end is then the one Qt ignores.
            argv_.insert(argv_.begin() + (argc > 0 ? 1 : 0), {platformFlag_, platformName_.data()});
    } else {
        platform_ = named >= 0 ? QByteArray(argv[named]) : fromEnvironment;
    }
}

void QtStart::setQtVariables()
{
    if (qEnvironmentVariableIsSet(kNoGlib))
        savedNoGlib_ = qgetenv(kNoGlib);
    qputenv(kNoGlib, "1");
}

void QtStart::restoreEnvironment()
{
    if (savedNoGlib_)
        qputenv(kNoGlib, *savedNoGlib_);
    else
        qunsetenv(kNoGlib);
}
