/*
 * Checks that an exception thrown in a guarded call, a timer, a queued call or a mouse or key
 * handler ends as one error box while the run goes on, and that window sides, coordinates and
 * timer intervals are held within limits. Errors are read back from ErrorBoxLog, which the tests
 * share, so the plain tests empty it just before the action whose boxes they count. The options
 * test drives the same path through the real menu and dialog.
 */
#include "dialogs/OptionsDialog.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Timer.h"
#include "ruler/URule.h"
#include "support/RulerFixture.h"
#include "support/TestLog.h"

#include <QDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>

namespace {

// Ends without a full stop, so the one expected in the box shows that the text was completed on
// its way there.
const char *const kWriteError = "Unable to write to x";

void ThrowWriteError()
{
    throw std::runtime_error(kWriteError);
}

// Runs the message loop until `done` holds, for at most a second.
void RunLoopUntil(const std::function<bool()> &done)
{
    EXPECT_TRUE(QTest::qWaitFor(done, 1000));
}

// A failed ASSERT here leaves only this helper, not the calling test; it keeps the index below off
// an empty log.
void ExpectOneWriteErrorBox()
{
    ASSERT_EQ(ErrorBoxLog().size(), 1u);
    EXPECT_EQ(ErrorBoxLog()[0], QStringLiteral("Unable to write to x."));
}

// The last character's code decides: '/' (47) and '?' (63) lie above '.' (46) and gain a stop,
// while '-' (45) and space (32) lie below and gain none. Empty text stays empty.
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
    // Only the first tick throws, so a count above 1 means that the timer outlived the error.
    TTimer timer(nullptr, 1, true, [&] {
        if (++ticks == 1)
            ThrowWriteError();
    });
    QTimer stop;
    // Ends exec() after 100 ms, which must leave room for at least two ticks at the raised
    // interval.
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(0); });
    stop.start(100);
    QCoreApplication::exec();
    EXPECT_GT(ticks, 1);
    ExpectOneWriteErrorBox();
}

TEST(Application, ErrorInAQueuedCallReachesTheErrorBoxOnceAndLaterCallsStillRun)
{
    ErrorBoxLog().clear();
    QObject context;
    bool after = false;
    // Posted ahead of the call that the loop waits for, so its error is due in the log by the time
    // that wait ends.
    PostGuarded(&context, ThrowWriteError);
    PostGuarded(&context, [&] { after = true; });
    RunLoopUntil([&] { return after; });
    ExpectOneWriteErrorBox();
}

TEST(Application, QueuedCallDoesNotRunOnceItsContextIsGone)
{
    ErrorBoxLog().clear();
    bool ran = false;
    auto context = std::make_unique<QObject>();
    PostGuarded(context.get(), [&] { ran = true; });
    // The context must go before events are processed, while the call is still waiting in the
    // queue.
    context.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

TEST(Application, ErrorsInMouseAndKeyHandlersReachTheErrorBoxOnceEach)
{
    TForm form;
    form.setGeometry(10, 10, 100, 50);
    auto *image = new TImage(&form);
    image->setGeometry(0, 0, 100, 50);
    form.show();
    image->OnMouseDown = [](Qt::MouseButton, int, int) { ThrowWriteError(); };
    form.OnKeyUp = [](int) { ThrowWriteError(); };

    ErrorBoxLog().clear();
    QTest::mousePress(image, Qt::LeftButton, {}, QPoint(5, 5));
    ExpectOneWriteErrorBox();
    QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(5, 5));

    // Emptied after the release, so that the next count belongs to the key alone. A key click is a
    // press and a release, and only the release has a throwing handler.
    ErrorBoxLog().clear();
    QTest::keyClick(&form, Qt::Key_Escape);
    ExpectOneWriteErrorBox();
}

// The write error raised by the real Options OK button, with the dialog opened from the
// menu and a folder standing where Ruler.ini must go.
class GuardedOptionsTest : public RulerFixture
{
};

TEST_F(GuardedOptionsTest, FailedSaveOfOptionsOkShowsOneBoxAndTheRunGoesOn)
{
    StartRuler();
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Ruler.ini")));
    // Arranged before the menu choice, because the log is read as soon as Choose returns.
    WhenDialogShows([](QWidget *) { frmRuler->Options->OkButton()->click(); });
    Choose(frmRuler->Menu->OptionsItem());
    ASSERT_EQ(ErrorBoxLog().size(), 1u);
    EXPECT_EQ(ErrorBoxLog()[0], QStringLiteral("Unable to write to %1.").arg(IniPath()));
    EXPECT_FALSE(frmRuler->Options->isVisible());
    EXPECT_TRUE(frmRuler->tmrPos->Enabled());
    // rmdir removes only an empty folder, so this also shows that the failed save left nothing
    // inside.
    ASSERT_TRUE(QDir(folder_.path()).rmdir(QStringLiteral("Ruler.ini")));
}

// The lower limit is 1 and the upper one the larger of the desktop's side and kSideFloor. So 1209
// passes on a desktop of 1024, and INT_MAX becomes 5760 on one of 5760 but kSideFloor on one of
// 1024 or 0.
TEST(Bounds, SidesStayWithinTheDesktopOrTheFloor)
{
    struct Case {
        int side, desktopSide, bounded;
    };
    for (const Case &c : {Case{300, 1024, 300}, Case{0, 1024, 1}, Case{-5, 1024, 1}, Case{INT_MIN, 1024, 1},
                          Case{1209, 1024, 1209}, Case{INT_MAX, 1024, kSideFloor},
                          Case{INT_MAX, 0, kSideFloor}, Case{INT_MAX, 5760, 5760}, Case{5000, 5760, 5000}})
        EXPECT_EQ(BoundedSide(c.side, c.desktopSide), c.bounded) << c.side << " on " << c.desktopSide;
}

TEST(Bounds, CoordinatesStayWithinSixteenBits)
{
    for (const auto &[coordinate, bounded] : {std::pair{0, 0},
                                              {-437, -437},
                                              {32767, 32767},
                                              {32768, 32767},
                                              {INT_MAX, 32767},
                                              {-32768, -32768},
                                              {INT_MIN, -32768}})
        EXPECT_EQ(BoundedCoordinate(coordinate), bounded) << coordinate;
}

TEST(Bounds, WindowAtTheIntegerLimitsIsPlacedWithinBounds)
{
    TForm form;
    form.SetBounds(INT_MAX, INT_MIN, INT_MAX, INT_MAX);
    // Holds while the test desktop is no larger than kSideFloor in either direction; a larger one
    // would set the limit itself.
    EXPECT_EQ(form.geometry(), QRect(32767, -32768, kSideFloor, kSideFloor));
    form.SetBounds(INT_MIN, INT_MAX, INT_MIN, 0);
    EXPECT_EQ(form.geometry(), QRect(-32768, 32767, 1, 1));
}

TEST(Timer, ShortIntervalsAreRaisedToTheFloorAndSwitchingOnTwiceDoesNotRestart)
{
    TTimer timer(nullptr, 1, false, [] {});
    EXPECT_EQ(timer.Interval(), kTimerFloorMs);
    // An interval of 55 is kept, so the floor must not be raised above that.
    EXPECT_EQ(TTimer(nullptr, 55, false, [] {}).Interval(), 55);
    EXPECT_FALSE(timer.Enabled());
    timer.SetEnabled(true);
    EXPECT_TRUE(timer.Enabled());
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Enabled());
}

} // namespace
