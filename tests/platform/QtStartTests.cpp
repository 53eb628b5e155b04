#include "platform/Display.h"
#include "platform/QtStart.h"

#include <QByteArrayList>

#include <algorithm>

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

const char *const kQtVariables[] = {"QT_QPA_PLATFORM",           "QT_NO_GLIB",
                                    "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR",
                                    "QT_SCREEN_SCALE_FACTORS",   "QT_AUTO_SCREEN_SCALE_FACTOR"};

std::optional<QByteArray> Variable(const char *name)
{
    return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
}

void SetVariable(const char *name, const std::optional<QByteArray> &value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

// Each test changes Qt's variables at will; the run's own come back afterwards.
class QtStartTest : public ::testing::Test
{
protected:
    QtStartTest()
    {
        for (const char *name : kQtVariables)
            saved_.push_back(Variable(name));
    }
    ~QtStartTest() override
    {
        for (size_t i = 0; i < saved_.size(); ++i)
            SetVariable(kQtVariables[i], saved_[i]);
    }

private:
    std::vector<std::optional<QByteArray>> saved_;
};

std::vector<QByteArray> Arguments(QtStart &start)
{
    EXPECT_EQ(start.Argv()[start.Argc()], nullptr);
    return std::vector<QByteArray>(start.Argv(), start.Argv() + start.Argc());
}

struct PlatformCase {
    std::vector<const char *> arguments;
    std::optional<QByteArray> fromEnvironment;
    // The platform the user names; empty where none is, for the native one.
    QByteArray users;

    QByteArray Described() const
    {
        return QByteArrayList(arguments.begin(), arguments.end()).join(' ') + " with QT_QPA_PLATFORM " +
               fromEnvironment.value_or("unset");
    }

    // The platform and the arguments Qt should get: the native platform, where there is
    // one, goes right after the program's name.
    std::pair<QByteArray, std::vector<QByteArray>> Expected() const
    {
        std::vector<QByteArray> given(arguments.begin(), arguments.end());
        const QByteArray native = NativeQtPlatform();
        const bool wayland = users.toLower().startsWith("wayland");
        if (!users.isEmpty() && !wayland)
            return {users, given};
        if (native.isEmpty())
            return {users.isEmpty() ? fromEnvironment.value_or("") : users, given};
        // A Wayland platform named as an argument is replaced where it stands.
        if (wayland)
            std::replace(given.begin(), given.end(), users, native);
        else
            given.insert(given.begin() + 1, {"-platform", native});
        return {native, given};
    }
};

TEST_F(QtStartTest, PlatformIsTheUsersElseTheNativeOnePassedAsAnArgument)
{
    const PlatformCase cases[] = {
        {{"ruler"}, std::nullopt, ""},
        {{"ruler"}, "", ""},
        {{"ruler"}, "wayland", ""},
        {{"ruler"}, "wayland-egl", ""},
        {{"ruler"}, "offscreen", "offscreen"},
        {{"ruler", "-platform", "minimal"}, "wayland", "minimal"},
        {{"ruler", "--platform", "offscreen"}, std::nullopt, "offscreen"},
        {{"ruler", "-platform", "minimal", "-platform", "offscreen"}, std::nullopt, "offscreen"},
        {{"ruler", "-platform"}, std::nullopt, ""},
        {{"ruler", "-platform", "wayland"}, std::nullopt, "wayland"},
        {{"ruler", "--platform", "wayland-egl"}, "offscreen", "wayland-egl"},
        {{"ruler", "-platform", "Wayland"}, std::nullopt, "Wayland"},
        {{"ruler"}, "WAYLAND", ""},
    };
    for (const PlatformCase &c : cases) {
        SetVariable("QT_QPA_PLATFORM", c.fromEnvironment);
        std::vector<char *> argv;
        for (const char *argument : c.arguments)
            argv.push_back(const_cast<char *>(argument));
        QtStart start(static_cast<int>(argv.size()), argv.data());
        const auto [platform, arguments] = c.Expected();
        EXPECT_EQ(start.Platform(), platform) << c.Described().constData();
        EXPECT_EQ(Arguments(start), arguments) << c.Described().constData();
        EXPECT_EQ(Variable("QT_QPA_PLATFORM"), c.fromEnvironment) << "QT_QPA_PLATFORM was changed";
        start.RestoreEnvironment();
    }
}

// Qt's scaling is left to the desktop: the ruler measures in device pixels by itself.
TEST_F(QtStartTest, QtRunsWithoutGlibWhileTheEnvironmentComesBackAsItWas)
{
    const std::optional<QByteArray> originals[] = {std::nullopt, QByteArray(), QByteArray("2")};
    for (const std::optional<QByteArray> &original : originals) {
        for (const char *name : kQtVariables)
            SetVariable(name, original);
        char program[] = "ruler";
        char *argv[] = {program, nullptr};
        QtStart start(1, argv);
        EXPECT_EQ(Variable("QT_NO_GLIB"), QByteArray("1"));
        for (const char *name : {"QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                 "QT_AUTO_SCREEN_SCALE_FACTOR"})
            EXPECT_EQ(Variable(name), original) << name << " was changed";
        start.RestoreEnvironment();
        for (const char *name : kQtVariables)
            EXPECT_EQ(Variable(name), original) << name << " was " << original.value_or("unset").constData();
    }
}

} // namespace
