#pragma once

#include <QByteArray>

#include <optional>
#include <vector>

// What Qt is started with, chosen without changing the environment that the run's own
// children (the browser) inherit.
//
// The platform is the one the user names (-platform, or QT_QPA_PLATFORM) unless it is
// Wayland, on which a window cannot place itself; else the one the program needs,
// nativeQtPlatform(), passed as -platform.
// Qt reads its event dispatcher from the environment while the application object is
// made, so that variable is set from construction until restoreEnvironment(), called
// once the application object is made.
class QtStart
{
public:
    QtStart(int argc, char **argv);
    QtStart(const QtStart &) = delete;
    QtStart &operator=(const QtStart &) = delete;

    // The platform Qt will load; empty where Qt chooses for itself.
    const QByteArray &platform() const { return platform_; }
    // The arguments to make the application object with; Qt takes out those it reads.
    int &argc() { return argc_; }
    char **argv() { return argv_.data(); }

    // Puts the variable back as it was before construction, set, empty or unset.
    void restoreEnvironment();

private:
    void choosePlatform(int argc, char **argv);
    void setQtVariables();

    QByteArray platform_;
    char platformFlag_[10] = "-platform";
    QByteArray platformName_;
    std::vector<char *> argv_;
    int argc_ = 0;
    // QT_NO_GLIB as it was before construction: set (maybe empty) or unset.
    std::optional<QByteArray> savedNoGlib_;
};
