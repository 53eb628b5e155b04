#include "dialogs/OptionsDialog.h"
#include "platform/Application.h"
#include "ruler/URule.h"
#include "support/IniLayouts.h"
#include "support/RulerFixture.h"
#include "support/TestLog.h"

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <deque>

namespace {

constexpr TColor kRed = 0x000000FF;
constexpr TColor kBlue = 0x00FF0000;

const QByteArray kSavedRuler =
    "[Position]\r\nPositionX=100\r\nPositionY=50\r\n[ColorSettings]\r\nTransparent=1\r\n";

// The ruler and its Options dialog, with a colour chooser that answers from a script
// and records the colour each opening started with.
class OptionsTest : public RulerFixture
{
protected:
    void SetUp() override
    {
        RulerFixture::SetUp();
        SetColorChooser([this](QColor initial, QWidget *) {
            chooserOpenedWith_.push_back(FromQColor(initial));
            if (answers_.empty())
                return std::optional<QColor>();
            const std::optional<QColor> answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
    }
    void TearDown() override
    {
        SetColorChooser({});
        RulerFixture::TearDown();
    }

    void AnswerChooser(std::optional<TColor> colour)
    {
        answers_.push_back(colour ? std::optional<QColor>(ToQColor(*colour)) : std::nullopt);
    }
    static OptionsDialog *Options() { return frmRuler->Options.get(); }
    static void ReleaseOn(ColourSwatch *swatch, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(swatch, button, {}, QPoint(10, 10));
    }
    // Opens the dialog with the ruler's Options command, inside the error guard as the
    // menu runs it, and acts as the user while it is shown; a dialog the user left open
    // fails the test and is closed. A button pressed by its shortcut clicks a moment later.
    static void OpenOptions(const std::function<void()> &user)
    {
        QTimer::singleShot(0, Options(), [user] {
            user();
            if (!QTest::qWaitFor([] { return !Options()->isVisible(); }, 1000)) {
                ADD_FAILURE() << "the dialog stayed open";
                Options()->reject();
            }
        });
        Application->Guard([] { frmRuler->ShowOptions(); });
    }
    // A redraw of the ruler, as the first poll after the pointer moves brings.
    void Redraw()
    {
        SetPointer({++pointerX_, 700});
        frmRuler->tmrPosTimer();
    }

    // A save that fails reports it and skips the rest, but the dialog closes and the
    // readout follows the pointer again.
    void ExpectFailedOk()
    {
        const TColor panel = frmRuler->Panel1->Color();
        OpenOptions([] { Options()->OkButton()->click(); });
        ASSERT_EQ(ErrorBoxLog().size(), 1u);
        EXPECT_EQ(ErrorBoxLog()[0], QStringLiteral("Unable to write to %1.").arg(IniPath()));
        EXPECT_FALSE(Options()->isVisible());
        EXPECT_EQ(Options()->result(), QDialog::Accepted);
        EXPECT_FALSE(frmRuler->ColorsApplied);
        EXPECT_EQ(frmRuler->Panel1->Color(), panel);
        EXPECT_TRUE(frmRuler->tmrPos->Enabled());
    }

    std::vector<TColor> chooserOpenedWith_;

private:
    std::deque<std::optional<QColor>> answers_;
    int pointerX_ = 0;
};

TEST_F(OptionsTest, SwatchReleaseShowsAConfirmedColourLiveAndClearsSemiTransparencyEitherWay)
{
    struct Case {
        Qt::MouseButton button;
        std::optional<TColor> answer;
    };
    for (const Case c : {Case{Qt::LeftButton, kRed}, Case{Qt::RightButton, std::nullopt}}) {
        StartRuler(kSavedRuler);
        ASSERT_TRUE(frmRuler->LiveColours.Transparent);
        const TColor before = frmRuler->LiveColours.BackgroundColor;
        AnswerChooser(c.answer);
        OpenOptions([&c, before] {
            ReleaseOn(Options()->BackgroundSwatch(), c.button);
            EXPECT_EQ(Options()->BackgroundSwatch()->Colour(), c.answer.value_or(before));
            Options()->CancelButton()->click();
        });
        EXPECT_EQ(chooserOpenedWith_.size(), 1u) << "button " << c.button;
        EXPECT_EQ(frmRuler->LiveColours.BackgroundColor, c.answer.value_or(before))
            << "live, though cancelled";
        EXPECT_FALSE(frmRuler->LiveColours.Transparent);
        ShutDown();
        chooserOpenedWith_.clear();
    }
}

TEST_F(OptionsTest, ChooserOpensWithTheColourItReturnedLastForAnySwatch)
{
    StartRuler("");
    AnswerChooser(kBlue);
    AnswerChooser(std::nullopt);
    OpenOptions([] {
        ReleaseOn(Options()->BackgroundSwatch());
        ReleaseOn(Options()->LineSwatch());
        ReleaseOn(Options()->FontSwatch());
        Options()->CancelButton()->click();
    });
    EXPECT_EQ(chooserOpenedWith_, (std::vector<TColor>{0x000000, kBlue, kBlue}));
    EXPECT_NE(frmRuler->LiveColours.LineColor, kBlue);
}

TEST_F(OptionsTest, CustomColoursLastForTheRunAndACancelledChoiceKeepsThem)
{
    const QColor firstSlot = QColorDialog::customColor(0);
    StartRuler("");
    OpenOptions([] {
        SetColorChooser([](QColor, QWidget *) {
            QColorDialog::setCustomColor(0, Qt::green);
            return std::optional<QColor>(Qt::green);
        });
        ReleaseOn(Options()->LineSwatch());
        SetColorChooser([](QColor, QWidget *) {
            QColorDialog::setCustomColor(0, Qt::magenta);
            return std::optional<QColor>();
        });
        ReleaseOn(Options()->LineSwatch());
        Options()->CancelButton()->click();
    });
    EXPECT_EQ(QColorDialog::customColor(0), QColor(Qt::green));
    EXPECT_EQ(Options()->ChooserColour(), FromQColor(Qt::green));
    QColorDialog::setCustomColor(0, firstSlot);
}

TEST_F(OptionsTest, OkSavesTheFourColourKeysInOrderAndAppliesThemToTheRuler)
{
    const QByteArray colours = ColoursLayout(255, 8421440, 12632256, false);
    for (const bool rulerSavedFirst : {false, true}) {
        SCOPED_TRACE(rulerSavedFirst ? "after a ruler save" : "empty folder");
        if (rulerSavedFirst) {
            StartRuler();
            ShutDown();
        }
        StartRuler();
        const QByteArray before = ReadIni();
        frmRuler->Panel1->SetColor(0);
        AnswerChooser(kRed);
        OpenOptions([] {
            ReleaseOn(Options()->LineSwatch());
            EXPECT_FALSE(frmRuler->tmrPos->Enabled());
            Options()->OkButton()->click();
        });
        EXPECT_EQ(ReadIni(), before + colours);
        EXPECT_EQ(Options()->result(), QDialog::Accepted);
        EXPECT_TRUE(frmRuler->ColorsApplied);
        EXPECT_EQ(frmRuler->Panel1->Color(), frmRuler->LiveColours.BackgroundColor);
        EXPECT_EQ(frmRuler->Panel3->Color(), frmRuler->LiveColours.BackgroundColor);
        EXPECT_TRUE(frmRuler->tmrPos->Enabled());
        EXPECT_EQ(frmRuler->LineColor, kRed);
        EXPECT_EQ(frmRuler->BackgroundColor, frmRuler->LiveColours.BackgroundColor);
        EXPECT_EQ(frmRuler->FontColor, frmRuler->LiveColours.FontColor);
        EXPECT_FALSE(frmRuler->Transparent);
        ShutDown();
        QFile::remove(IniPath());
    }
}

TEST_F(OptionsTest, OkWithoutAReleaseSavesTheLoadedColoursAndTransparency)
{
    StartRuler(kSavedRuler);
    OpenOptions([] { Options()->OkButton()->click(); });
    EXPECT_TRUE(ReadIni().endsWith("[ColorSettings]\r\nTransparent=1\r\nlinecolor=4210688\r\n"
                                   "Backgroundcolor=8421440\r\nFontcolor=12632256\r\n"))
        << ReadIni().toStdString();
}

TEST_F(OptionsTest, OkOnAFolderStandingForTheFileFailsCleanly)
{
    StartRuler("");
    QDir().remove(IniPath());
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Ruler.ini")));
    ExpectFailedOk();
}

TEST_F(OptionsTest, OkOnAReadOnlyFileFailsCleanlyAndKeepsItsBytes)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores permission bits; the unprivileged ctest entry runs this";
    StartRuler(kSavedRuler);
    ASSERT_TRUE(QFile::setPermissions(IniPath(), QFile::ReadOwner));
    ExpectFailedOk();
    EXPECT_EQ(ReadIni(), kSavedRuler);
}

TEST_F(OptionsTest, CancelSavesNothingButTheRulerDrawsTheChosenLineColour)
{
    StartRuler(kSavedRuler);
    AnswerChooser(kRed);
    OpenOptions([] {
        ReleaseOn(Options()->LineSwatch());
        Options()->CancelButton()->click();
    });
    EXPECT_EQ(ReadIni(), kSavedRuler);
    EXPECT_EQ(Options()->result(), QDialog::Rejected);
    EXPECT_FALSE(frmRuler->ColorsApplied);
    EXPECT_TRUE(frmRuler->tmrPos->Enabled());
    Redraw();
    EXPECT_EQ(Pixel(5, 0), Colour(kRed));
    EXPECT_NE(frmRuler->LineColor, kRed);
}

TEST_F(OptionsTest, EveryWayOfClosingSwitchesThePollOnAgain)
{
    struct Case {
        const char *name;
        std::function<void()> close;
        int result;
    };
    const Case cases[] = {
        {"Esc", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, QDialog::Rejected},
        {"Enter on OK", [] { QTest::keyClick(Options()->OkButton(), Qt::Key_Return); }, QDialog::Accepted},
        {"Enter on Cancel", [] { QTest::keyClick(Options()->CancelButton(), Qt::Key_Return); },
         QDialog::Rejected},
        {"close box", [] { Options()->close(); }, QDialog::Rejected},
    };
    StartRuler("");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OpenOptions([&c] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(Options()));
            c.close();
        });
        EXPECT_EQ(Options()->result(), c.result);
        EXPECT_TRUE(frmRuler->tmrPos->Enabled());
    }
}

TEST_F(OptionsTest, KeyboardReachesOnlyTheButtonsInTheirOrder)
{
    StartRuler("");
    OpenOptions([] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(Options()));
        EXPECT_EQ(QApplication::focusWidget(), Options()->OkButton()) << "the hidden check box is skipped";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Options()->CancelButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Options()->OkButton()) << "the swatches take no focus";
        Options()->CancelButton()->click();
    });
}

TEST_F(OptionsTest, DialogIsCentredFirstAndThenKeptWhereTheUserLeftIt)
{
    StartRuler("");
    OpenOptions([] {
        EXPECT_EQ(Options()->frameGeometry().center(), QRect(0, 0, 1024, 768).center());
        EXPECT_EQ(Options()->size(), QSize(287, 197));
        Options()->move(40, 30);
        Options()->CancelButton()->click();
    });
    OpenOptions([] {
        EXPECT_EQ(Options()->pos(), QPoint(40, 30));
        Options()->CancelButton()->click();
    });
}

TEST_F(OptionsTest, ConfirmedColoursSurviveAlwaysOnTopAndReachVerticalTicks)
{
    StartRuler("[Orientation]\r\nStartRuler=2\r\n");
    AnswerChooser(kRed);
    AnswerChooser(kBlue);
    OpenOptions([] {
        ReleaseOn(Options()->LineSwatch());
        ReleaseOn(Options()->FontSwatch());
        Options()->OkButton()->click();
    });
    Redraw();
    EXPECT_EQ(Pixel(0, 5), Colour(kRed)) << "a tick of the vertical ruler";

    Choose(frmRuler->Menu->AlwaysOnTopItem());
    EXPECT_EQ(frmRuler->LiveColours.LineColor, kRed);
    EXPECT_EQ(frmRuler->LiveColours.FontColor, kBlue);
    Redraw();
    EXPECT_EQ(Pixel(0, 5), Colour(kRed));
}

} // namespace
