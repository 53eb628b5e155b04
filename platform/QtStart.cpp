#include "platform/QtStart.h"

#include "platform/Display.h"

#include <cstring>

namespace {

struct TQtVariable {
    const char *name;
    // Unset when null.
    const char *value;
};

const TQtVariable kQtVariables[] = {
    // Qt's own event dispatcher wakes for the 10 ms timers at a fraction of glib's cost.
    {"QT_NO_GLIB", "1"},
    // The ruler draws and measures in device pixels also on a scaled desktop.
    {"QT_ENABLE_HIGHDPI_SCALING", "0"},
    {"QT_SCALE_FACTOR", nullptr},
    {"QT_SCREEN_SCALE_FACTORS", nullptr},
    {"QT_AUTO_SCREEN_SCALE_FACTOR", nullptr},
};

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
    for (const TQtVariable &variable : kQtVariables) {
        std::optional<QByteArray> value;
        if (qEnvironmentVariableIsSet(variable.name))
            value = qgetenv(variable.name);
        saved_.push_back({variable.name, value});
        if (variable.value)
            qputenv(variable.name, variable.value);
        else
            qunsetenv(variable.name);
    }
}

void TQtStart::RestoreEnvironment()
{
    for (const TSavedVariable &variable : saved_) {
        if (variable.value)
            qputenv(variable.name, *variable.value);
        else
            qunsetenv(variable.name);
    }
}
