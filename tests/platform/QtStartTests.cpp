/*
 * Checks how QtStart turns the program's arguments and environment into what Qt is started with.
 * Each test sets the variables, builds a QtStart from argc and argv, looks at its results and the
 * environment, and then calls restoreEnvironment(). The environment belongs to the whole process,
 * so the fixture saves the variables listed here before a test and puts them back after it. Which
 * platform is expected depends on TEST_X11, fixed when the tests are built.
 */
#include "platform/QtStart.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The build under test; TEST_X11 is 1 where X11 is built in.
constexpr bool kX11BuiltIn = TEST_X11;

// The fixture saves and restores by position in this list, and a variable that a test changes has
// to be in it to be put back.
const char *const kQtVariables[] = {"QT_QPA_PLATFORM",           "QT_NO_GLIB",
                                    "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR",
                                    "QT_SCREEN_SCALE_FACTORS",   "QT_AUTO_SCREEN_SCALE_FACTOR"};

// Keeps an unset variable apart from one set to nothing; qgetenv alone returns an empty array for
// both.
std::optional<QByteArray> variable(const char *name)
{
    return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
}

// The inverse of variable(): no value removes the variable instead of leaving it empty.
void setVariable(const char *name, const std::optional<QByteArray> &value)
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
            saved_.push_back(variable(name));
    }
    // Runs after a failed assertion too, so one test's variables do not reach the next.
    ~QtStartTest() override
    {
        for (size_t i = 0; i < saved_.size(); ++i)
            setVariable(kQtVariables[i], saved_[i]);
    }

private:
    // One entry for each name in kQtVariables, in the same order; no value means the variable was
    // unset.
    std::vector<std::optional<QByteArray>> saved_;
};

// Copies the arguments out for comparison, after checking that a null pointer follows the last
// one, as it does in main's argv.
std::vector<std::string> arguments(QtStart &start)
{
    EXPECT_EQ(start.argv()[start.argc()], nullptr);
    return std::vector<std::string>(start.argv(), start.argv() + start.argc());
}

// What Qt is started with: the platform and the arguments.
struct Start {
    std::string platform;
    std::vector<std::string> arguments;
};

struct PlatformCase {
    std::vector<const char *> arguments;
    std::optional<QByteArray> fromEnvironment;
    // Where X11 is built in, and where it is not and Qt chooses for itself.
    Start withX11;
    Start withoutX11;
};

// The platform the user names stands unless it is Wayland; else, where X11 is built in,
// xcb goes right after the program's name, or in place of the Wayland one named.
TEST_F(QtStartTest, PlatformIsTheUsersElseTheNativeOnePassedAsAnArgument)
{
    // An empty variable counts as unset, and Wayland is recognised in any case and with a suffix.
    // Of two options the last one counts. A final "-platform" without a value names nothing, so
    // xcb is put in before it: "ruler -platform xcb -platform". An option naming Wayland still
    // outranks the variable: with "offscreen" in the environment the result is xcb. Without X11
    // the arguments pass through unchanged.
    const PlatformCase cases[] = {
        {{"ruler"}, std::nullopt, {"xcb", {"ruler", "-platform", "xcb"}}, {"", {"ruler"}}},
        {{"ruler"}, "", {"xcb", {"ruler", "-platform", "xcb"}}, {"", {"ruler"}}},
        {{"ruler"}, "wayland", {"xcb", {"ruler", "-platform", "xcb"}}, {"wayland", {"ruler"}}},
        {{"ruler"}, "wayland-egl", {"xcb", {"ruler", "-platform", "xcb"}}, {"wayland-egl", {"ruler"}}},
        {{"ruler"}, "WAYLAND", {"xcb", {"ruler", "-platform", "xcb"}}, {"WAYLAND", {"ruler"}}},
        {{"ruler"}, "offscreen", {"offscreen", {"ruler"}}, {"offscreen", {"ruler"}}},
        {{"ruler", "-platform", "minimal"},
         "wayland",
         {"minimal", {"ruler", "-platform", "minimal"}},
         {"minimal", {"ruler", "-platform", "minimal"}}},
        {{"ruler", "--platform", "offscreen"},
         std::nullopt,
         {"offscreen", {"ruler", "--platform", "offscreen"}},
         {"offscreen", {"ruler", "--platform", "offscreen"}}},
        {{"ruler", "-platform", "minimal", "-platform", "offscreen"},
         std::nullopt,
         {"offscreen", {"ruler", "-platform", "minimal", "-platform", "offscreen"}},
         {"offscreen", {"ruler", "-platform", "minimal", "-platform", "offscreen"}}},
        {{"ruler", "-platform"},
         std::nullopt,
         {"xcb", {"ruler", "-platform", "xcb", "-platform"}},
         {"", {"ruler", "-platform"}}},
        {{"ruler", "-platform", "wayland"},
         std::nullopt,
         {"xcb", {"ruler", "-platform", "xcb"}},
         {"wayland", {"ruler", "-platform", "wayland"}}},
        {{"ruler", "--platform", "wayland-egl"},
         "offscreen",
         {"xcb", {"ruler", "--platform", "xcb"}},
         {"wayland-egl", {"ruler", "--platform", "wayland-egl"}}},
        {{"ruler", "-platform", "Wayland"},
         std::nullopt,
         {"xcb", {"ruler", "-platform", "xcb"}},
         {"Wayland", {"ruler", "-platform", "Wayland"}}},
    };
    for (const PlatformCase &c : cases) {
        const QByteArray described = QByteArrayList(c.arguments.begin(), c.arguments.end()).join(' ') +
                                     " with QT_QPA_PLATFORM " + c.fromEnvironment.value_or("unset");
        SCOPED_TRACE(described.constData());
        // Has to be in place before the QtStart below is built, as it is part of that object's
        // input.
        setVariable("QT_QPA_PLATFORM", c.fromEnvironment);
        std::vector<char *> argv;
        // The cast only fits argv's type; these are string literals, and writing through the
        // pointers would be undefined.
        for (const char *argument : c.arguments)
            argv.push_back(const_cast<char *>(argument));
        QtStart start(static_cast<int>(argv.size()), argv.data());
        const Start &expected = kX11BuiltIn ? c.withX11 : c.withoutX11;
        EXPECT_EQ(start.platform().toStdString(), expected.platform);
        EXPECT_EQ(arguments(start), expected.arguments);
        // Looked at before restoreEnvironment(), which could otherwise hide a change made in the
        // meantime.
        EXPECT_EQ(variable("QT_QPA_PLATFORM"), c.fromEnvironment) << "QT_QPA_PLATFORM was changed";
        start.restoreEnvironment();
    }
}

// Qt's scaling is left to the desktop: the ruler measures in device pixels by itself.
TEST_F(QtStartTest, QtRunsWithoutGlibWhileTheEnvironmentComesBackAsItWas)
{
    // Unset, set but empty, and set to a value: the three states a variable can come back to.
    const std::optional<QByteArray> originals[] = {std::nullopt, QByteArray(), QByteArray("2")};
    for (const std::optional<QByteArray> &original : originals) {
        for (const char *name : kQtVariables)
            setVariable(name, original);
        char program[] = "ruler";
        char *argv[] = {program, nullptr};
        QtStart start(1, argv);
        // Holds even where the variable was already "2": the user's own value is overridden while
        // Qt starts, and only restoreEnvironment() brings it back.
        EXPECT_EQ(variable("QT_NO_GLIB"), QByteArray("1"));
        for (const char *name : {"QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                                 "QT_AUTO_SCREEN_SCALE_FACTOR"})
            EXPECT_EQ(variable(name), original) << name << " was changed";
        start.restoreEnvironment();
        // All six names are compared, so QT_NO_GLIB must go from "1" back to unset, empty or "2",
        // and not simply be removed.
        for (const char *name : kQtVariables)
            EXPECT_EQ(variable(name), original) << name << " was " << original.value_or("unset").constData();
    }
}

} // namespace
