#include "dialogs/OptionsDialog.h"
#include "platform/PointerTimer.h"
#include "ruler/RulerWindow.h"
#include "support/DialogLayoutChecks.h"
#include "support/IniLayouts.h"
#include "support/RulerFixture.h"
#include "support/TestLog.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <unistd.h>

#include <deque>
#include <functional>

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);

const QByteArray kSavedRuler =
    "[Position]\r\nPositionX=100\r\nPositionY=50\r\n[ColorSettings]\r\nTransparent=1\r\n";

// A tick of the horizontal ruler's top edge, and a point of its fill beside it.
const QPoint kHorizontalTick(5, 0);
const QPoint kHorizontalFill(7, 0);

// The ruler and its Options dialog, with a colour chooser that answers from a script
// and records the colour each opening started with.
class OptionsTest : public RulerFixture
{
protected:
    void SetUp() override
    {
        RulerFixture::SetUp();
        SetColorChooser([this](QColor initial, QWidget *) {
            chooserOpenedWith_.push_back(initial);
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

    void AnswerChooser(std::optional<QColor> colour)
    {
        answers_.push_back(colour ? std::optional<QColor>(*colour) : std::nullopt);
    }
    OptionsDialog *Options() { return &App().Options(); }
    static void ReleaseOn(ColourSwatch *swatch, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(swatch, button, {}, QPoint(10, 10));
    }
    // Opens the dialog with the menu's Options item and acts as the user while it is
    // shown; a dialog the user left open fails the test and is closed. A button pressed
    // by its shortcut clicks a moment later.
    void OpenOptions(const std::function<void()> &user)
    {
        OptionsDialog *options = Options();
        WhenDialogShows([user, options](QWidget *) {
            user();
            if (!QTest::qWaitFor([options] { return !options->isVisible(); }, 1000)) {
                ADD_FAILURE() << "the dialog stayed open";
                options->reject();
            }
        });
        Choose(Ruler().Menu()->OptionsItem());
    }
    // Tabs from OK to the opacity box, which then holds its text selected, and types there.
    void TypeOpacity(const QString &text)
    {
        ASSERT_TRUE(QTest::qWaitForWindowActive(Options()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Options()->OpacityBox());
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // The ruler window's opacity in whole percent.
    int RulerOpacity() { return qRound(Ruler().windowOpacity() * 100); }
    // The logos' background, as they paint it.
    QColor LogoBackground() { return Ruler().HorizontalLogo()->palette().color(QPalette::Window); }
    QColor VerticalLogoBackground() { return Ruler().VerticalLogo()->palette().color(QPalette::Window); }
    // The ruler is shown anew: a change of Always on top rebuilds the window.
    void ShowRulerAnew()
    {
        const bool onTop = Ruler().windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        Choose(Ruler().Menu()->AlwaysOnTopItem());
        ASSERT_NE(Ruler().windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        ASSERT_TRUE(Ruler().isVisible());
    }

    // A save that fails reports it and applies nothing, though the chosen colour is on
    // show; the dialog closes and the readout follows the pointer again.
    void ExpectFailedOk()
    {
        const QColor logo = LogoBackground();
        const RulerColours loaded = Model().loaded;
        AnswerChooser(kRed);
        OpenOptions([this] {
            ReleaseOn(Options()->BackgroundSwatch());
            Options()->OkButton()->click();
        });
        ASSERT_EQ(ErrorBoxLog().size(), 1u);
        EXPECT_EQ(ErrorBoxLog()[0], QStringLiteral("Unable to write to %1.").arg(IniPath()));
        EXPECT_FALSE(Options()->isVisible());
        EXPECT_EQ(Options()->result(), QDialog::Accepted);
        EXPECT_FALSE(Model().coloursApplied);
        EXPECT_EQ(Model().loaded.backgroundColour, loaded.backgroundColour);
        EXPECT_EQ(Model().loaded.transparent, loaded.transparent);
        EXPECT_EQ(Model().LoadedBackground(), loaded.backgroundColour);
        EXPECT_EQ(LogoBackground(), logo);
        EXPECT_EQ(Model().live.backgroundColour, kRed) << "chosen, so on show";
        EXPECT_TRUE(Ruler().PointerClock()->isActive());
    }

    std::vector<QColor> chooserOpenedWith_;

private:
    std::deque<std::optional<QColor>> answers_;
};

TEST_F(OptionsTest, SwatchReleaseShowsAConfirmedColourLiveAndClearsSemiTransparencyEitherWay)
{
    struct Case {
        Qt::MouseButton button;
        std::optional<QColor> answer;
    };
    for (const Case c : {Case{Qt::LeftButton, kRed}, Case{Qt::RightButton, std::nullopt}}) {
        SCOPED_TRACE(c.answer ? "confirmed" : "cancelled");
        StartRuler(kSavedRuler);
        ASSERT_TRUE(Model().live.transparent);
        const QColor before = Model().live.backgroundColour;
        ASSERT_EQ(Pixel(kHorizontalFill.x(), kHorizontalFill.y()), before);
        AnswerChooser(c.answer);
        OpenOptions([this, &c, before] {
            ReleaseOn(Options()->BackgroundSwatch(), c.button);
            EXPECT_EQ(Options()->BackgroundSwatch()->Colour(), c.answer.value_or(before));
            EXPECT_FALSE(Model().live.transparent) << "live while the dialog is open";
            EXPECT_EQ(Pixel(kHorizontalFill.x(), kHorizontalFill.y()), c.answer.value_or(before));
            Options()->CancelButton()->click();
        });
        EXPECT_EQ(chooserOpenedWith_.size(), 1u) << "button " << c.button;
        EXPECT_EQ(Model().live.backgroundColour, c.answer.value_or(before)) << "live, though cancelled";
        EXPECT_FALSE(Model().live.transparent);
        EXPECT_TRUE(Model().loaded.transparent) << "nothing saved";
        ShutDown();
        chooserOpenedWith_.clear();
    }
}

TEST_F(OptionsTest, ChooserOpensWithTheColourItReturnedLastForAnySwatch)
{
    StartRuler("");
    AnswerChooser(kBlue);
    AnswerChooser(std::nullopt);
    OpenOptions([this] {
        ReleaseOn(Options()->BackgroundSwatch());
        ReleaseOn(Options()->LineSwatch());
        ReleaseOn(Options()->FontSwatch());
        Options()->CancelButton()->click();
    });
    EXPECT_EQ(chooserOpenedWith_, (std::vector<QColor>{Qt::black, kBlue, kBlue}));
    EXPECT_NE(Model().live.lineColour, kBlue);
}

TEST_F(OptionsTest, CustomColoursLastForTheRunAndACancelledChoiceKeepsThem)
{
    const QColor firstSlot = QColorDialog::customColor(0);
    StartRuler("");
    OpenOptions([this] {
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
    EXPECT_EQ(Options()->ChooserColour(), QColor(Qt::green));
    QColorDialog::setCustomColor(0, firstSlot);
}

TEST_F(OptionsTest, OkSavesTheFourColourKeysInOrderAndAppliesThemToTheRuler)
{
    const QByteArray colours = ColoursLayout({kRed, kBlue, 12632256, false, 100});
    for (const bool rulerSavedFirst : {false, true}) {
        SCOPED_TRACE(rulerSavedFirst ? "after a ruler save" : "empty folder");
        if (rulerSavedFirst) {
            StartRuler();
            ShutDown();
        }
        StartRuler();
        const QByteArray before = ReadIni();
        const QColor logo = LogoBackground();
        ASSERT_NE(logo, kBlue);
        AnswerChooser(kRed);
        AnswerChooser(kBlue);
        OpenOptions([this, logo] {
            ReleaseOn(Options()->LineSwatch());
            ReleaseOn(Options()->BackgroundSwatch());
            EXPECT_FALSE(Ruler().PointerClock()->isActive());
            EXPECT_EQ(LogoBackground(), logo) << "not before OK";
            Options()->OkButton()->click();
        });
        EXPECT_EQ(ReadIni(), before + colours);
        EXPECT_EQ(Options()->result(), QDialog::Accepted);
        EXPECT_TRUE(Model().coloursApplied);
        EXPECT_EQ(LogoBackground(), kBlue);
        EXPECT_EQ(VerticalLogoBackground(), kBlue);
        EXPECT_TRUE(Ruler().PointerClock()->isActive());
        EXPECT_EQ(Model().loaded.lineColour, kRed);
        EXPECT_EQ(Model().loaded.backgroundColour, kBlue);
        EXPECT_EQ(Model().LoadedBackground(), kBlue);
        EXPECT_EQ(Model().loaded.fontColour, Model().live.fontColour);
        EXPECT_FALSE(Model().loaded.transparent);
        EXPECT_EQ(Pixel(kHorizontalTick.x(), kHorizontalTick.y()), kRed);
        EXPECT_EQ(Pixel(kHorizontalFill.x(), kHorizontalFill.y()), kBlue);
        ShutDown();
        QFile::remove(IniPath());
    }
}

TEST_F(OptionsTest, OkWithoutAReleaseSavesTheLoadedColoursAndTransparency)
{
    StartRuler(kSavedRuler);
    OpenOptions([this] { Options()->OkButton()->click(); });
    EXPECT_TRUE(ReadIni().endsWith("[ColorSettings]\r\nTransparent=1\r\nlinecolor=4210688\r\n"
                                   "Backgroundcolor=8421440\r\nFontcolor=12632256\r\n"))
        << "a full opacity adds no section: " << ReadIni().toStdString();
    EXPECT_TRUE(Model().coloursApplied);
    EXPECT_TRUE(Model().loaded.transparent);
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

// A chosen colour shows at once and stays through Cancel, until the ruler is shown anew.
TEST_F(OptionsTest, CancelSavesNothingAndTheChosenLineColourShowsUntilTheNextShowing)
{
    StartRuler(kSavedRuler);
    const QColor loadedLine = Model().loaded.lineColour;
    ASSERT_EQ(Pixel(kHorizontalTick.x(), kHorizontalTick.y()), loadedLine);
    AnswerChooser(kRed);
    OpenOptions([this] {
        ReleaseOn(Options()->LineSwatch());
        EXPECT_EQ(Pixel(kHorizontalTick.x(), kHorizontalTick.y()), kRed) << "at once";
        Options()->CancelButton()->click();
    });
    EXPECT_EQ(ReadIni(), kSavedRuler);
    EXPECT_EQ(Options()->result(), QDialog::Rejected);
    EXPECT_FALSE(Model().coloursApplied);
    EXPECT_TRUE(Ruler().PointerClock()->isActive());
    EXPECT_EQ(Pixel(kHorizontalTick.x(), kHorizontalTick.y()), kRed);
    EXPECT_EQ(Model().loaded.lineColour, loadedLine);

    ShowRulerAnew();
    EXPECT_EQ(Model().live.lineColour, loadedLine);
    EXPECT_TRUE(Model().live.transparent) << "the loaded flag is back too";
    EXPECT_EQ(Pixel(kHorizontalTick.x(), kHorizontalTick.y()), loadedLine);
}

// The logos take the background only at a showing and at OK. Once an OK has applied the
// colours, the loaded background follows the live one, so a background chosen and
// cancelled afterwards outlives the next showing; before any OK it does not.
TEST_F(OptionsTest, CancelledBackgroundReachesTheLogosOnlyAtAShowingAfterAnOk)
{
    for (const bool okFirst : {false, true}) {
        SCOPED_TRACE(okFirst ? "after an OK" : "no OK");
        StartRuler("");
        if (okFirst) {
            AnswerChooser(kBlue);
            OpenOptions([this] {
                ReleaseOn(Options()->BackgroundSwatch());
                Options()->OkButton()->click();
            });
            ASSERT_EQ(LogoBackground(), kBlue);
        }
        const QColor logo = LogoBackground();
        const QColor fill = Model().live.backgroundColour;
        AnswerChooser(kGreen);
        OpenOptions([this] {
            ReleaseOn(Options()->BackgroundSwatch());
            Options()->CancelButton()->click();
        });
        EXPECT_EQ(Pixel(kHorizontalFill.x(), kHorizontalFill.y()), kGreen);
        EXPECT_EQ(LogoBackground(), logo) << "not at Cancel";

        ShowRulerAnew();
        const QColor shown = okFirst ? kGreen : fill;
        EXPECT_EQ(Model().live.backgroundColour, shown);
        EXPECT_EQ(Pixel(kHorizontalFill.x(), kHorizontalFill.y()), shown);
        EXPECT_EQ(LogoBackground(), shown);
        EXPECT_EQ(VerticalLogoBackground(), shown);
        ShutDown();
        QFile::remove(IniPath());
    }
}

// The ruler comes up before anything of the dialog that needs a font is made.
TEST_F(OptionsTest, TextsAndTheOpacityBoxWaitForTheFirstOpening)
{
    StartRuler("");
    EXPECT_TRUE(Options()->findChildren<QLabel *>().isEmpty());
    EXPECT_EQ(Options()->OpacityBox(), nullptr);
    OpenOptions([this] {
        EXPECT_EQ(Options()->findChildren<QLabel *>().size(), 4);
        EXPECT_NE(Options()->OpacityBox(), nullptr);
        Options()->CancelButton()->click();
    });
}

TEST_F(OptionsTest, EveryLabelStandsClearOfItsSwatchAtEveryFontSize)
{
    for (const int pixelSize : DialogFontSizes()) {
        SCOPED_TRACE(pixelSize);
        StartRuler("");
        SetDialogFontSize(Options(), pixelSize);
        OpenOptions([this] {
            ExpectTextsAndControlsStandClear(Options());
            Options()->CancelButton()->click();
        });
        ShutDown();
    }
}

TEST_F(OptionsTest, OpacityShowsOnTheRulerAtOnceAndOkSavesItInASectionOfItsOwn)
{
    StartRuler(kSavedRuler);
    ASSERT_EQ(RulerOpacity(), 100);
    OpenOptions([this] {
        EXPECT_EQ(Options()->OpacityBox()->text(), QStringLiteral("100 %"));
        TypeOpacity(QStringLiteral("55"));
        EXPECT_EQ(RulerOpacity(), 55) << "at once";
        EXPECT_EQ(ReadIni(), kSavedRuler) << "nothing saved yet";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(Options()->result(), QDialog::Accepted);
    EXPECT_TRUE(ReadIni().endsWith("Fontcolor=12632256\r\n[Appearance]\r\nOpacity=55\r\n"))
        << ReadIni().toStdString();
    EXPECT_EQ(Model().loaded.opacity, 55);
    EXPECT_EQ(RulerOpacity(), 55);

    ShowRulerAnew();
    EXPECT_EQ(RulerOpacity(), 55);
    OpenOptions([this] {
        EXPECT_EQ(Options()->OpacityBox()->value(), 55);
        Options()->CancelButton()->click();
    });
    EXPECT_EQ(RulerOpacity(), 55);
}

// Unlike a colour tried and cancelled, an opacity tried goes at once, however the dialog closes.
TEST_F(OptionsTest, CancelEscAndTheCloseBoxPutTheSavedOpacityBack)
{
    struct Case {
        const char *name;
        std::function<void(OptionsDialog *)> close;
    };
    const Case cases[] = {
        {"Cancel", [](OptionsDialog *o) { o->CancelButton()->click(); }},
        {"Esc", [](OptionsDialog *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"close box", [](OptionsDialog *o) { o->close(); }},
    };
    const QByteArray saved = "[Appearance]\r\nOpacity=80\r\n";
    StartRuler(saved);
    ASSERT_EQ(RulerOpacity(), 80);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OpenOptions([this, &c] {
            EXPECT_EQ(Options()->OpacityBox()->value(), 80);
            TypeOpacity(QStringLiteral("35"));
            EXPECT_EQ(RulerOpacity(), 35);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            EXPECT_EQ(RulerOpacity(), 40) << "the arrows step by 5";
            c.close(Options());
        });
        EXPECT_EQ(Options()->result(), QDialog::Rejected);
        EXPECT_EQ(RulerOpacity(), 80);
        EXPECT_EQ(Model().live.opacity, 80);
        EXPECT_EQ(ReadIni(), saved);
    }
}

TEST_F(OptionsTest, EveryWayOfClosingSwitchesThePollOnAgain)
{
    struct Case {
        const char *name;
        std::function<void(OptionsDialog *)> close;
        int result;
    };
    const Case cases[] = {
        {"Esc", [](OptionsDialog *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
         QDialog::Rejected},
        {"Enter on OK", [](OptionsDialog *o) { QTest::keyClick(o->OkButton(), Qt::Key_Return); },
         QDialog::Accepted},
        {"Enter on Cancel", [](OptionsDialog *o) { QTest::keyClick(o->CancelButton(), Qt::Key_Return); },
         QDialog::Rejected},
        {"close box", [](OptionsDialog *o) { o->close(); }, QDialog::Rejected},
    };
    StartRuler("");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OpenOptions([this, &c] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(Options()));
            EXPECT_FALSE(Ruler().PointerClock()->isActive());
            c.close(Options());
        });
        EXPECT_EQ(Options()->result(), c.result);
        EXPECT_TRUE(Ruler().PointerClock()->isActive());
    }
}

TEST_F(OptionsTest, KeyboardReachesTheButtonsAndTheOpacityInTheirOrder)
{
    StartRuler("");
    OpenOptions([this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(Options()));
        EXPECT_EQ(QApplication::focusWidget(), Options()->OkButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Options()->CancelButton());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Options()->OpacityBox());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Options()->OkButton()) << "the swatches take no focus";
        Options()->CancelButton()->click();
    });
}

TEST_F(OptionsTest, DialogIsCentredFirstAndThenKeptWhereTheUserLeftIt)
{
    StartRuler("");
    OpenOptions([this] {
        EXPECT_EQ(Options()->frameGeometry().center(), QRect(0, 0, 1024, 768).center());
        EXPECT_EQ(Options()->size(), QSize(287, 236));
        Options()->move(40, 30);
        Options()->CancelButton()->click();
    });
    OpenOptions([this] {
        EXPECT_EQ(Options()->pos(), QPoint(40, 30));
        Options()->CancelButton()->click();
    });
}

TEST_F(OptionsTest, ConfirmedColoursSurviveAlwaysOnTopAndReachVerticalTicks)
{
    StartRuler("[Orientation]\r\nStartRuler=2\r\n");
    AnswerChooser(kRed);
    AnswerChooser(kBlue);
    OpenOptions([this] {
        ReleaseOn(Options()->LineSwatch());
        ReleaseOn(Options()->FontSwatch());
        Options()->OkButton()->click();
    });
    EXPECT_EQ(Pixel(0, 5), kRed) << "a tick of the vertical ruler";

    ShowRulerAnew();
    EXPECT_EQ(Model().live.lineColour, kRed);
    EXPECT_EQ(Model().live.fontColour, kBlue);
    EXPECT_EQ(Pixel(0, 5), kRed);
}

} // namespace
