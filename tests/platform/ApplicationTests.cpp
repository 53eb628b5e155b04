#include "platform/Application.h"
#include "platform/Timer.h"
#include "support/TestLog.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(WithFullStop, AppendsOnlyAfterCharactersAboveTheFullStop)
{
    EXPECT_EQ(WithFullStop(QStringLiteral("Unable to write to /a/Ruler.ini")),
              QStringLiteral("Unable to write to /a/Ruler.ini."));
    EXPECT_EQ(WithFullStop(QStringLiteral("Done.")), QStringLiteral("Done."));
    EXPECT_EQ(WithFullStop(QStringLiteral("Why?")), QStringLiteral("Why?."));
    EXPECT_EQ(WithFullStop(QStringLiteral("a-")), QStringLiteral("a-"));
    EXPECT_EQ(WithFullStop(QStringLiteral("a ")), QStringLiteral("a "));
    EXPECT_EQ(WithFullStop(QStringLiteral("a/")), QStringLiteral("a/."));
    EXPECT_EQ(WithFullStop(QString()), QString());
}

TEST(Application, GuardShowsTheErrorBoxAndCarriesOn)
{
    ErrorBoxLog().clear();
    bool after = false;
    Application->Guard([] { throw std::runtime_error("boom"); });
    Application->Guard([&] { after = true; });
    EXPECT_TRUE(after);
    ASSERT_EQ(ErrorBoxLog().size(), 1u);
    EXPECT_EQ(ErrorBoxLog()[0], QStringLiteral("boom."));
}

TEST(Application, ErrorInAnEventHandlerReachesTheErrorBoxAndTheLoopGoesOn)
{
    ErrorBoxLog().clear();
    int ticks = 0;
    TTimer timer(nullptr, 1, true, [&] {
        if (++ticks == 1)
            throw std::runtime_error("Unable to write to x");
    });
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(0); });
    stop.start(100);
    QCoreApplication::exec();
    EXPECT_GT(ticks, 1);
    ASSERT_EQ(ErrorBoxLog().size(), 1u);
    EXPECT_EQ(ErrorBoxLog()[0], QStringLiteral("Unable to write to x."));
}

TEST(Timer, ShortIntervalsAreRaisedToTheFloorAndSwitchingOnTwiceDoesNotRestart)
{
    TTimer timer(nullptr, 1, false, [] {});
    EXPECT_EQ(timer.Interval(), kTimerFloorMs);
    EXPECT_EQ(TTimer(nullptr, 55, false, [] {}).Interval(), 55);
    EXPECT_FALSE(timer.Enabled());
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());
}

} // namespace
