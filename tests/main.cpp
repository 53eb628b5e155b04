#include "platform/Application.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Widgets run with no X server, on one 1024 x 768 screen at 96 dpi.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TEST_SCREENS_JSON);
    ConfigureQtForX11();
    KeepQtSettingsOutOfHome();
    TApplication app(argc, argv);
    app.SetTitle(QStringLiteral("Lintro ruler"));
    app.SetErrorBox([](const QString &message) { ErrorBoxLog().push_back(message); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
