#include "settings/SettingsPath.h"

#include <gtest/gtest.h>

namespace {

TEST(ChooseSettingsFolder, PrefersTheProgramsFolderThenTheUsersConfigFolder)
{
    struct Case {
        const char *what;
        bool fileThere;
        bool writable;
        const char *xdg;
        const char *expected;
    };
    const Case cases[] = {
        {"a file beside a writable program", true, true, "", "/opt/ruler"},
        {"a file beside a read-only program", true, false, "/home/ann/.cfg", "/opt/ruler"},
        {"no file, writable folder", false, true, "/home/ann/.cfg", "/opt/ruler"},
        {"no file, read-only folder, XDG_CONFIG_HOME set", false, false, "/home/ann/.cfg",
         "/home/ann/.cfg/lintro-ruler"},
        {"no file, read-only folder, XDG_CONFIG_HOME unset", false, false, "",
         "/home/ann/.config/lintro-ruler"},
        {"no file, read-only folder, XDG_CONFIG_HOME relative", false, false, "cfg",
         "/home/ann/.config/lintro-ruler"},
    };
    for (const Case &c : cases) {
        const TSettingsSite site{QStringLiteral("/opt/ruler"), c.fileThere, c.writable,
                                 QString::fromLatin1(c.xdg), QStringLiteral("/home/ann")};
        EXPECT_EQ(ChooseSettingsFolder(site), QString::fromLatin1(c.expected)) << c.what;
    }
}

} // namespace
