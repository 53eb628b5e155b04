#include "platform/QtSettingsFolder.h"
#include "platform/QtStart.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Widgets run with no X server, on one 1024 x 768 screen at 96 dpi; TEST_SCREENS may
    // name other screens.
    const QByteArray screens =
        qEnvironmentVariableIsSet("TEST_SCREENS") ? qgetenv("TEST_SCREENS") : TEST_SCREENS_JSON;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens);
    QtStart start(argc, argv);
    keepQtSettingsOutOfHome();
    QApplication app(start.argc(), start.argv());
    start.restoreEnvironment();
    QApplication::setApplicationName(QStringLiteral("Lintro ruler"));
    ::testing::InitGoogleTest(&start.argc(), start.argv());
    return RUN_ALL_TESTS();
}
