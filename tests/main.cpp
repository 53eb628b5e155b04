#include "platform/QtSettingsFolder.h"
#include "platform/QtStart.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform cannot pass a window's size limits on and says so at each change
// of the ruler's size; every other message still shows.
void dropSizeHintNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QLatin1String("does not support propagateSizeHints")))
        qtHandler(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    // Widgets run with no X server, on one 1024 x 768 screen at 96 dpi; TEST_SCREENS may
    // name other screens, and TEST_QT_PLATFORM a real platform in its place.
    const QByteArray screens =
        qEnvironmentVariableIsSet("TEST_SCREENS") ? qgetenv("TEST_SCREENS") : TEST_SCREENS_JSON;
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("TEST_QT_PLATFORM")
                                   ? qgetenv("TEST_QT_PLATFORM")
                                   : "offscreen:configfile=" + screens);
    QtStart start(argc, argv);
    keepQtSettingsOutOfHome();
    qtHandler = qInstallMessageHandler(dropSizeHintNotes);
    QApplication app(start.argc(), start.argv());
    start.restoreEnvironment();
    QApplication::setApplicationName(QStringLiteral("Lintro ruler"));
    ::testing::InitGoogleTest(&start.argc(), start.argv());
    return RUN_ALL_TESTS();
}
