#include "platform/Application.h"
#include "platform/QtStart.h"
#include "support/TestLog.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Widgets run with no X server, on one 1024 x 768 screen at 96 dpi.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TEST_SCREENS_JSON);
    TQtStart start(argc, argv);
    KeepQtSettingsOutOfHome();
    TApplication app(start);
    app.SetTitle(QStringLiteral("Lintro ruler"));
    app.SetErrorBox([](const QString &message) { ErrorBoxLog().push_back(message); });
    ::testing::InitGoogleTest(&start.Argc(), start.Argv());
    return RUN_ALL_TESTS();
}
