// The desktop's screenshot portal asked over D-Bus, against a fake portal on a bus of the
// test's own: what each answer gives, which files go, and that nothing waits long.
#include "platform/ScreenshotPortal.h"
#include "support/FakePortal.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

class ScreenshotPortalTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!onPortalTestDesktop())
            GTEST_SKIP() << "needs a bus of its own and the XWAYLAND screens, as ctest runs it";
        ASSERT_TRUE(folder_.isValid());
        picture_ = QImage(64, 48, QImage::Format_RGB32);
        picture_.fill(QColor(20, 40, 60));
        QPainter(&picture_).fillRect(10, 5, 30, 20, QColor(200, 100, 50));
        ASSERT_TRUE(picture_.save(path("shot.png")));
    }
    QString path(const QString &name) const { return folder_.filePath(name); }
    static QString uri(const QString &file) { return QUrl::fromLocalFile(file).toString(); }
    // Starts the fake portal, answering so.
    void startPortal(const FakePortal::Answer &answer)
    {
        portal_ = std::make_unique<FakePortal>();
        portal_->answer = answer;
        ASSERT_TRUE(portal_->start());
    }
    // Asks the portal; the picture lands in taken_, which stays empty while the call returns.
    void ask()
    {
        request_ = askScreenshotPortal([this](QImage picture) {
            ++answers_;
            taken_ = std::move(picture);
        });
        ASSERT_FALSE(taken_.has_value()) << "taken from the event loop, not in the call";
    }
    bool takenWithin(int ms)
    {
        return QTest::qWaitFor([this] { return taken_.has_value(); }, ms);
    }

    QTemporaryDir folder_;
    QImage picture_;
    std::unique_ptr<FakePortal> portal_;
    std::unique_ptr<QObject> request_;
    std::optional<QImage> taken_;
    int answers_ = 0;
};

// Asked without a dialog, with a token of its own; the picture is the file's, which goes.
TEST_F(ScreenshotPortalTest, APictureComesFromTheFileTheAnswerNamesWhichIsThenRemoved)
{
    startPortal({0u, uri(path("shot.png"))});
    ask();
    ASSERT_TRUE(takenWithin(1500));
    EXPECT_EQ(taken_->convertToFormat(QImage::Format_RGB32), picture_);
    EXPECT_FALSE(QFile::exists(path("shot.png")));
    ASSERT_EQ(portal_->asked.size(), 1);
    const QVariantMap options = portal_->asked[0];
    EXPECT_EQ(options.value(QStringLiteral("interactive")), QVariant(false));
    EXPECT_FALSE(options.value(QStringLiteral("handle_token")).toString().isEmpty());
}

// Each gives no picture at once, and leaves every file as it was.
TEST_F(ScreenshotPortalTest, AnswersWithoutAPictureGiveNoneAtOnceAndRemoveNothing)
{
    QFile text(path("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("not a picture\n") > 0);
    text.close();
    ASSERT_TRUE(QFile::link(path("shot.png"), path("link.png")));
    const struct {
        const char *what;
        FakePortal::Answer answer;
    } cases[] = {
        {"refused", {1u, uri(path("shot.png"))}},
        {"ended otherwise", {2u, {}}},
        {"no address", {0u, {}}},
        {"no picture in the file", {0u, uri(path("notes.txt"))}},
        {"no such file", {0u, uri(path("gone.png"))}},
        {"a folder", {0u, uri(folder_.path())}},
        {"not a local file", {0u, QStringLiteral("https://example.org/shot.png")}},
        {"a link to a picture", {0u, uri(path("link.png"))}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        taken_.reset();
        startPortal(c.answer);
        ask();
        ASSERT_TRUE(takenWithin(1500)) << "before the wait for an answer runs out";
        EXPECT_TRUE(taken_->isNull());
        for (const char *file : {"shot.png", "notes.txt", "link.png"})
            EXPECT_TRUE(QFileInfo(path(QString::fromLatin1(file))).exists()) << file;
        EXPECT_TRUE(QFileInfo(path("link.png")).isSymLink());
        portal_.reset();
    }
}

TEST_F(ScreenshotPortalTest, WithoutAPortalOnTheBusNoPictureComesAtOnce)
{
    ask();
    ASSERT_TRUE(takenWithin(1500)) << "before the wait for an answer runs out";
    EXPECT_TRUE(taken_->isNull());
}

// The program goes on meanwhile: a timer of its own keeps ticking.
TEST_F(ScreenshotPortalTest, APortalThatNeverAnswersGivesNoPictureAfterTwoSeconds)
{
    startPortal({std::nullopt, {}});
    int ticks = 0;
    QTimer ticking;
    QObject::connect(&ticking, &QTimer::timeout, [&ticks] { ++ticks; });
    ticking.start(50);
    ask();
    QTest::qWait(1500);
    EXPECT_FALSE(taken_.has_value()) << "still waiting";
    EXPECT_GE(ticks, 10);
    ASSERT_TRUE(takenWithin(3000));
    EXPECT_TRUE(taken_->isNull());
    EXPECT_EQ(portal_->asked.size(), 1);
}

// Its picture is not taken any more, but its file is still removed.
TEST_F(ScreenshotPortalTest, AnAnswerAfterTheWaitIsDroppedAndItsFileRemoved)
{
    startPortal({0u, uri(path("shot.png")), 2500});
    ask();
    ASSERT_TRUE(takenWithin(2400));
    EXPECT_TRUE(taken_->isNull());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !QFile::exists(path("shot.png")); }, 3000));
    QTest::qWait(100);
    EXPECT_EQ(answers_, 1);
}

// Measure mode closed before the portal answered: nothing is taken, nothing is left.
TEST_F(ScreenshotPortalTest, ARequestDroppedBeforeTheAnswerStillRemovesItsFile)
{
    startPortal({0u, uri(path("shot.png")), 300});
    ask();
    request_.reset();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !QFile::exists(path("shot.png")); }, 2000));
    QTest::qWait(100);
    EXPECT_EQ(answers_, 0);
}

} // namespace
