/*
 * Runs the Options dialog against a real ruler and compares three things: the colours on show, the
 * colours last loaded or saved, and the bytes of the settings file. A test starts the ruler with
 * given settings, queues the chooser's answers, then opens the dialog and acts in it. Colours and
 * opacity reach the ruler while the dialog is still open, whereas the check boxes and the logos
 * wait for OK. The checks after each opening then establish what was saved, what was put back and
 * what merely stays on show.
 */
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
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

#include <unistd.h>

#include <deque>
#include <functional>

namespace {

// The three colours differ in every pair, so a pixel or a saved key shows which choice it came
// from.
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 255, 0);

// Lines end in CR LF because the tests compare the file byte for byte; the flag starts set so that
// a test can see it cleared.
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
        // The base class sets up first; the scripted chooser then takes the place of the real one,
        // so no test waits for a colour window.
        RulerFixture::SetUp();
        setColorChooser([this](QColor initial, QWidget *) {
            chooserOpenedWith_.push_back(initial);
            // An empty script answers as a cancelled chooser, so a test needs to queue answers
            // only for the openings it wants confirmed.
            if (answers_.empty())
                return std::optional<QColor>();
            const std::optional<QColor> answer = answers_.front();
            answers_.pop_front();
            return answer;
        });
    }
    void TearDown() override
    {
        // The chooser's lambda holds this, so it is removed before the fixture goes away.
        setColorChooser({});
        RulerFixture::TearDown();
    }

    // Answers are used in the order they are queued, one for each opening; an empty optional
    // stands for a cancelled chooser.
    void answerChooser(std::optional<QColor> colour)
    {
        answers_.push_back(colour ? std::optional<QColor>(*colour) : std::nullopt);
    }
    OptionsDialog *optionsDialog() { return &app().optionsDialog(); }
    // Sends a release without a press before it, since the release alone is what opens the
    // chooser. The point (10, 10) must lie inside the swatch.
    static void releaseOn(ColourSwatch *swatch, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(swatch, button, {}, QPoint(10, 10));
    }
    // Opens the dialog with the menu's Options item and acts as the user while it is
    // shown; a dialog the user left open fails the test and is closed. A button pressed
    // by its shortcut clicks a moment later.
    void openOptions(const std::function<void()> &user)
    {
        // The pointer is taken before the opening and copied into the handler, which then works on
        // the same dialog however the user's actions end.
        OptionsDialog *options = optionsDialog();
        whenDialogShows([user, options](QWidget *) {
            user();
            // The wait gives a delayed click up to a second to close the dialog; after that,
            // reject() ends it so that the test can go on and report the failure.
            if (!QTest::qWaitFor([options] { return !options->isVisible(); }, 1000)) {
                ADD_FAILURE() << "the dialog stayed open";
                options->reject();
            }
        });
        choose(ruler().menu()->optionsItem());
    }
    // Tabs from OK to the opacity box, which then holds its text selected, and types there.
    void typeOpacity(const QString &text)
    {
        // Needs the dialog open and the focus on OK: the first Tab goes to Cancel, the second to
        // the box. A failed ASSERT returns from this helper but not from the test that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(optionsDialog()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), optionsDialog()->opacityBox());
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // The ruler window's opacity in whole percent.
    int rulerOpacity() { return qRound(ruler().windowOpacity() * 100); }
    // The logos' background, as they paint it.
    QColor logoBackground() { return ruler().horizontalLogo()->palette().color(QPalette::Window); }
    // Kept apart from the horizontal logo so that a test can tell when just one of the two was
    // updated.
    QColor verticalLogoBackground() { return ruler().verticalLogo()->palette().color(QPalette::Window); }
    // The ruler is shown anew: a change of Always on top rebuilds the window.
    void showRulerAnew()
    {
        // The flag is read before the toggle to prove that the menu item really changed it;
        // without a change there would be no new showing to test. A second call puts the flag
        // back.
        const bool onTop = ruler().windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        choose(ruler().menu()->alwaysOnTopItem());
        ASSERT_NE(ruler().windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        ASSERT_TRUE(ruler().isVisible());
    }

    // A save that fails reports it and applies nothing, though the chosen colour is on
    // show; the dialog closes and the readout follows the pointer again.
    void expectFailedOk()
    {
        // Both are copies taken before the opening, so the comparisons below are with the state
        // before the failed save.
        const QColor logo = logoBackground();
        const RulerColours loaded = model().loaded;
        answerChooser(kRed);
        openOptions([this] {
            releaseOn(optionsDialog()->backgroundSwatch());
            optionsDialog()->okButton()->click();
        });
        // Exactly one message may appear, and it has to name the file that could not be written.
        ASSERT_EQ(errorBoxLog().size(), 1u);
        EXPECT_EQ(errorBoxLog()[0], QStringLiteral("Unable to write to %1.").arg(iniPath()));
        EXPECT_FALSE(optionsDialog()->isVisible());
        // The result is Accepted even though the save failed, so it tells which button was used
        // and not whether anything was written.
        EXPECT_EQ(optionsDialog()->result(), QDialog::Accepted);
        // Applying the colours comes after a successful save; a failure leaves the loaded colours,
        // the flag and the logos as they were.
        EXPECT_FALSE(model().coloursApplied);
        EXPECT_EQ(model().loaded.backgroundColour, loaded.backgroundColour);
        EXPECT_EQ(model().loaded.transparent, loaded.transparent);
        EXPECT_EQ(model().loadedBackground(), loaded.backgroundColour);
        EXPECT_EQ(logoBackground(), logo);
        EXPECT_EQ(model().live.backgroundColour, kRed) << "chosen, so on show";
        EXPECT_TRUE(ruler().pointerTimer()->isActive());
    }

    // One entry for each opening, so its size counts the openings. It is not emptied by
    // shutDown(), and a test that starts the ruler several times must clear it.
    std::vector<QColor> chooserOpenedWith_;

private:
    // Taken from the front; an answer left over would go to the next opening in the same test.
    std::deque<std::optional<QColor>> answers_;
};

TEST_F(OptionsTest, SwatchReleaseShowsAConfirmedColourLiveAndClearsSemiTransparencyEitherWay)
{
    struct Case {
        Qt::MouseButton button;
        std::optional<QColor> answer;
    };
    // The second case uses the right button and cancels, so it shows both that the button does not
    // matter and that a cancel still clears the flag.
    for (const Case c : {Case{Qt::LeftButton, kRed}, Case{Qt::RightButton, std::nullopt}}) {
        SCOPED_TRACE(c.answer ? "confirmed" : "cancelled");
        startRuler(kSavedRuler);
        // The flag must be set at the start, or the later checks that it was cleared would prove
        // nothing.
        ASSERT_TRUE(model().live.transparent);
        const QColor before = model().live.backgroundColour;
        ASSERT_EQ(pixel(kHorizontalFill.x(), kHorizontalFill.y()), before);
        answerChooser(c.answer);
        openOptions([this, &c, before] {
            releaseOn(optionsDialog()->backgroundSwatch(), c.button);
            // With an answer the swatch takes that colour; without one, value_or() expects the
            // colour it had before.
            EXPECT_EQ(optionsDialog()->backgroundSwatch()->colour(), c.answer.value_or(before));
            EXPECT_FALSE(model().live.transparent) << "live while the dialog is open";
            EXPECT_EQ(pixel(kHorizontalFill.x(), kHorizontalFill.y()), c.answer.value_or(before));
            optionsDialog()->cancelButton()->click();
        });
        EXPECT_EQ(chooserOpenedWith_.size(), 1u) << "button " << c.button;
        EXPECT_EQ(model().live.backgroundColour, c.answer.value_or(before)) << "live, though cancelled";
        EXPECT_FALSE(model().live.transparent);
        // The live flag is cleared but the loaded one stays set, because the dialog ended with
        // Cancel.
        EXPECT_TRUE(model().loaded.transparent) << "nothing saved";
        shutDown();
        // Each round expects one opening, so the record of the first must not carry over.
        chooserOpenedWith_.clear();
    }
}

TEST_F(OptionsTest, ChooserOpensWithTheColourItReturnedLastForAnySwatch)
{
    startRuler("");
    answerChooser(kBlue);
    // Two answers serve three openings: blue, a cancel, and a third that finds the script empty
    // and is a cancel as well.
    answerChooser(std::nullopt);
    openOptions([this] {
        releaseOn(optionsDialog()->backgroundSwatch());
        releaseOn(optionsDialog()->lineSwatch());
        releaseOn(optionsDialog()->fontSwatch());
        optionsDialog()->cancelButton()->click();
    });
    // The first opening starts at black. Blue is then confirmed for the background, so the line
    // and font choosers both start at blue, whatever colours their own swatches have.
    EXPECT_EQ(chooserOpenedWith_, (std::vector<QColor>{Qt::black, kBlue, kBlue}));
    // Starting the chooser at blue must not count as choosing it: the line's opening was
    // cancelled.
    EXPECT_NE(model().live.lineColour, kBlue);
}

TEST_F(OptionsTest, CustomColoursLastForTheRunAndACancelledChoiceKeepsThem)
{
    // The custom colours belong to QColorDialog and are shared by the whole process, so the slot
    // is saved here and put back at the end for later tests.
    const QColor firstSlot = QColorDialog::customColor(0);
    startRuler("");
    openOptions([this] {
        // These choosers replace the scripted one and change a custom colour themselves, as a user
        // might in the real window. The first confirms green.
        setColorChooser([](QColor, QWidget *) {
            QColorDialog::setCustomColor(0, Qt::green);
            return std::optional<QColor>(Qt::green);
        });
        releaseOn(optionsDialog()->lineSwatch());
        // The second puts magenta in the slot and then cancels, so the dialog has to restore the
        // green it found there.
        setColorChooser([](QColor, QWidget *) {
            QColorDialog::setCustomColor(0, Qt::magenta);
            return std::optional<QColor>();
        });
        releaseOn(optionsDialog()->lineSwatch());
        optionsDialog()->cancelButton()->click();
    });
    EXPECT_EQ(QColorDialog::customColor(0), QColor(Qt::green));
    // The starting colour for the next opening is also still the confirmed green, not the
    // cancelled attempt.
    EXPECT_EQ(optionsDialog()->chooserColour(), QColor(Qt::green));
    QColorDialog::setCustomColor(0, firstSlot);
}

TEST_F(OptionsTest, OkSavesTheFourColourKeysInOrderAndAppliesThemToTheRuler)
{
    // Red is the line, blue the background, and 12632256 the font colour nobody changes here. The
    // flag is false because a swatch was released, and the opacity is 100.
    const QByteArray colours = coloursLayout({kRed, kBlue, 12632256, false, 100});
    for (const bool rulerSavedFirst : {false, true}) {
        SCOPED_TRACE(rulerSavedFirst ? "after a ruler save" : "empty folder");
        // The extra start and stop leaves a file with the ruler's own settings, so the colours
        // must also be added correctly behind existing sections.
        if (rulerSavedFirst) {
            startRuler();
            shutDown();
        }
        startRuler();
        const QByteArray before = readIni();
        const QColor logo = logoBackground();
        // If the logo were blue already, the later check that it turns blue would pass without OK
        // doing anything.
        ASSERT_NE(logo, kBlue);
        answerChooser(kRed);
        answerChooser(kBlue);
        // Line is released before background, which matches the queued order of red, then blue.
        openOptions([this, logo] {
            releaseOn(optionsDialog()->lineSwatch());
            releaseOn(optionsDialog()->backgroundSwatch());
            EXPECT_FALSE(ruler().pointerTimer()->isActive());
            EXPECT_EQ(logoBackground(), logo) << "not before OK";
            optionsDialog()->okButton()->click();
        });
        // The old bytes must come back unchanged in front of the new section.
        EXPECT_EQ(readIni(), before + colours);
        EXPECT_EQ(optionsDialog()->result(), QDialog::Accepted);
        EXPECT_TRUE(model().coloursApplied);
        EXPECT_EQ(logoBackground(), kBlue);
        EXPECT_EQ(verticalLogoBackground(), kBlue);
        EXPECT_TRUE(ruler().pointerTimer()->isActive());
        EXPECT_EQ(model().loaded.lineColour, kRed);
        EXPECT_EQ(model().loaded.backgroundColour, kBlue);
        EXPECT_EQ(model().loadedBackground(), kBlue);
        // The font was not touched, so the loaded and live values have to agree without a choice.
        EXPECT_EQ(model().loaded.fontColour, model().live.fontColour);
        EXPECT_FALSE(model().loaded.transparent);
        EXPECT_EQ(pixel(kHorizontalTick.x(), kHorizontalTick.y()), kRed);
        EXPECT_EQ(pixel(kHorizontalFill.x(), kHorizontalFill.y()), kBlue);
        shutDown();
        // The next round sets up its own file, so this round's colours must not be there.
        QFile::remove(iniPath());
    }
}

TEST_F(OptionsTest, OkWithoutAReleaseSavesTheLoadedColoursAndTransparency)
{
    startRuler(kSavedRuler);
    // No swatch is released, so nothing clears the flag and Transparent=1 is written back along
    // with the three loaded colours.
    openOptions([this] { optionsDialog()->okButton()->click(); });
    EXPECT_TRUE(readIni().endsWith("[ColorSettings]\r\nTransparent=1\r\nlinecolor=4210688\r\n"
                                   "Backgroundcolor=8421440\r\nFontcolor=12632256\r\n"))
        << "a full opacity adds no section: " << readIni().toStdString();
    EXPECT_TRUE(model().coloursApplied);
    EXPECT_TRUE(model().loaded.transparent);
}

// The readout's check boxes change nothing until OK, which saves them and shows them on the
// readout at once; Cancel leaves them as saved.
TEST_F(OptionsTest, ReadoutCheckBoxesTakeEffectAndAreSavedOnlyAtOk)
{
    // With this setting the readout is in millimetres, as the expected texts below show.
    const QByteArray millimetres = "[Orientation]\r\nStartMes=4\r\n";
    startRuler(millimetres);
    setPointer({ruler().x() + 277, 700});
    // Reads the pointer directly, so the checks do not depend on when the poll next fires.
    ruler().followPointer();
    const auto position = [this] { return ruler().shownReadout()->position.text.toStdString(); };
    // The marker is looked for in column 277, the pointer's distance from the ruler's left edge,
    // and is drawn in the line colour.
    const auto marked = [this] { return pixel(277, 45) == model().live.lineColour; };
    // The distance of 277 pixels reads 69.25 mm, which fits four pixels to the millimetre; without
    // decimals it shows as 69.
    ASSERT_EQ(position(), "69 mm");
    ASSERT_FALSE(marked());
    openOptions([this, &position, &marked] {
        EXPECT_FALSE(optionsDialog()->decimalsBox()->isChecked());
        EXPECT_FALSE(optionsDialog()->markerBox()->isChecked());
        QTest::mouseClick(optionsDialog()->decimalsBox(), Qt::LeftButton);
        QTest::mouseClick(optionsDialog()->markerBox(), Qt::LeftButton);
        // A colour chosen afterwards goes live at once; the ticks do not.
        releaseOn(optionsDialog()->fontSwatch());
        EXPECT_EQ(position(), "69 mm") << "not before OK";
        EXPECT_FALSE(marked()) << "not before OK";
        optionsDialog()->cancelButton()->click();
    });
    // The file has to equal what the ruler was started with, so Cancel may not even add a section
    // holding unchanged values.
    EXPECT_EQ(readIni(), millimetres);
    EXPECT_FALSE(model().loaded.decimals || model().loaded.marker);

    openOptions([this] {
        EXPECT_FALSE(optionsDialog()->decimalsBox()->isChecked()) << "Cancel left it as saved";
        EXPECT_FALSE(optionsDialog()->markerBox()->isChecked()) << "Cancel left it as saved";
        ASSERT_TRUE(QTest::qWaitForWindowActive(optionsDialog()));
        // The focus may come a moment after the window is active.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
        // The letters come from the ampersands in the boxes' texts, "Show &decimals" and "Pointer
        // &marker".
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
        // A shortcut clicks its button a moment later.
        EXPECT_TRUE(QTest::qWaitFor([this] { return optionsDialog()->decimalsBox()->isChecked(); }))
            << "Alt+D";
        EXPECT_TRUE(QTest::qWaitFor([this] { return optionsDialog()->markerBox()->isChecked(); })) << "Alt+M";
        optionsDialog()->okButton()->click();
    });
    // The existing section stays first, the colours follow and the readout's section comes last,
    // since OK saves the colours together with the boxes.
    EXPECT_TRUE(readIni().startsWith(millimetres + "[ColorSettings]\r\n"));
    EXPECT_TRUE(readIni().endsWith("[Readout]\r\nDecimals=1\r\nMarker=1\r\n")) << readIni().toStdString();
    EXPECT_EQ(position(), "69.25 mm") << "at once";
    EXPECT_TRUE(marked()) << "at once";

    const QByteArray saved = readIni();
    openOptions([this] {
        EXPECT_TRUE(optionsDialog()->decimalsBox()->isChecked());
        EXPECT_TRUE(optionsDialog()->markerBox()->isChecked());
        // This unticks a saved box and then leaves with Esc, which must discard the change just as
        // Cancel does.
        QTest::mouseClick(optionsDialog()->decimalsBox(), Qt::LeftButton);
        QTest::keyClick(optionsDialog(), Qt::Key_Escape);
    });
    EXPECT_EQ(readIni(), saved);
    EXPECT_EQ(position(), "69.25 mm");
    EXPECT_TRUE(marked());
}

TEST_F(OptionsTest, OkOnAFolderStandingForTheFileFailsCleanly)
{
    startRuler("");
    // A folder takes the file's name after the ruler has started. Writing then fails for root too,
    // which does not hold for the permission bits used in the next test.
    QDir().remove(iniPath());
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Ruler.ini")));
    expectFailedOk();
}

TEST_F(OptionsTest, OkOnAReadOnlyFileFailsCleanlyAndKeepsItsBytes)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root ignores permission bits; the unprivileged ctest entry runs this";
    startRuler(kSavedRuler);
    // Write permission is taken away after the start, so loading the settings is not affected and
    // the save at OK is what fails.
    ASSERT_TRUE(QFile::setPermissions(iniPath(), QFile::ReadOwner));
    expectFailedOk();
    EXPECT_EQ(readIni(), kSavedRuler);
}

// A chosen colour shows at once and stays through Cancel, until the ruler is shown anew.
TEST_F(OptionsTest, CancelSavesNothingAndTheChosenLineColourShowsUntilTheNextShowing)
{
    startRuler(kSavedRuler);
    const QColor loadedLine = model().loaded.lineColour;
    // Establishes that the tick shows the loaded colour, so the red seen later can come only from
    // the choice.
    ASSERT_EQ(pixel(kHorizontalTick.x(), kHorizontalTick.y()), loadedLine);
    answerChooser(kRed);
    openOptions([this] {
        releaseOn(optionsDialog()->lineSwatch());
        EXPECT_EQ(pixel(kHorizontalTick.x(), kHorizontalTick.y()), kRed) << "at once";
        optionsDialog()->cancelButton()->click();
    });
    EXPECT_EQ(readIni(), kSavedRuler);
    EXPECT_EQ(optionsDialog()->result(), QDialog::Rejected);
    EXPECT_FALSE(model().coloursApplied);
    EXPECT_TRUE(ruler().pointerTimer()->isActive());
    EXPECT_EQ(pixel(kHorizontalTick.x(), kHorizontalTick.y()), kRed);
    // The pixel is red while the loaded colour is not: a cancelled choice lives in the live
    // colours alone.
    EXPECT_EQ(model().loaded.lineColour, loadedLine);

    showRulerAnew();
    // Showing the ruler anew copies the loaded colours over the live ones, which is what finally
    // drops the red.
    EXPECT_EQ(model().live.lineColour, loadedLine);
    EXPECT_TRUE(model().live.transparent) << "the loaded flag is back too";
    EXPECT_EQ(pixel(kHorizontalTick.x(), kHorizontalTick.y()), loadedLine);
}

// The logos take the background only at a showing and at OK. Once an OK has applied the
// colours, the loaded background follows the live one, so a background chosen and
// cancelled afterwards outlives the next showing; before any OK it does not.
TEST_F(OptionsTest, CancelledBackgroundReachesTheLogosOnlyAtAShowingAfterAnOk)
{
    for (const bool okFirst : {false, true}) {
        SCOPED_TRACE(okFirst ? "after an OK" : "no OK");
        startRuler("");
        // The first round leaves coloursApplied unset; the second sets it with a blue background
        // before the cancelled choice is tried.
        if (okFirst) {
            answerChooser(kBlue);
            openOptions([this] {
                releaseOn(optionsDialog()->backgroundSwatch());
                optionsDialog()->okButton()->click();
            });
            ASSERT_EQ(logoBackground(), kBlue);
        }
        // Logo and fill are read after the optional OK, so in the second round they are the blue
        // just applied.
        const QColor logo = logoBackground();
        const QColor fill = model().live.backgroundColour;
        answerChooser(kGreen);
        openOptions([this] {
            releaseOn(optionsDialog()->backgroundSwatch());
            optionsDialog()->cancelButton()->click();
        });
        EXPECT_EQ(pixel(kHorizontalFill.x(), kHorizontalFill.y()), kGreen);
        EXPECT_EQ(logoBackground(), logo) << "not at Cancel";

        showRulerAnew();
        // Without an OK the showing returns to the earlier fill; after one, the cancelled green
        // survives and reaches both logos.
        const QColor shown = okFirst ? kGreen : fill;
        EXPECT_EQ(model().live.backgroundColour, shown);
        EXPECT_EQ(pixel(kHorizontalFill.x(), kHorizontalFill.y()), shown);
        EXPECT_EQ(logoBackground(), shown);
        EXPECT_EQ(verticalLogoBackground(), shown);
        shutDown();
        QFile::remove(iniPath());
    }
}

// The ruler comes up before anything of the dialog that needs a font is made.
TEST_F(OptionsTest, TextsAndTheOpacityBoxWaitForTheFirstOpening)
{
    startRuler("");
    // Before the first opening the check boxes exist with empty texts, but the opacity box does
    // not exist at all, so opacityBox() must not be used until then.
    EXPECT_TRUE(optionsDialog()->findChildren<QLabel *>().isEmpty());
    EXPECT_EQ(optionsDialog()->opacityBox(), nullptr);
    EXPECT_TRUE(optionsDialog()->decimalsBox()->text().isEmpty());
    openOptions([this] {
        // Opening the dialog creates the labels and the opacity box and fills in the texts with
        // their shortcuts.
        EXPECT_EQ(optionsDialog()->findChildren<QLabel *>().size(), 4);
        EXPECT_NE(optionsDialog()->opacityBox(), nullptr);
        EXPECT_EQ(optionsDialog()->decimalsBox()->text(), QStringLiteral("Show &decimals"));
        EXPECT_EQ(optionsDialog()->markerBox()->text(), QStringLiteral("Pointer &marker"));
        optionsDialog()->cancelButton()->click();
    });
}

TEST_F(OptionsTest, EveryLabelStandsClearOfItsSwatchAtEveryFontSize)
{
    for (const int pixelSize : dialogFontSizes()) {
        SCOPED_TRACE(pixelSize);
        startRuler("");
        // The size is set before the first opening of each run, because the texts are made at that
        // opening; shutDown() then gives the next size a fresh start.
        setDialogFontSize(optionsDialog(), pixelSize);
        openOptions([this] {
            expectTextsAndControlsStandClear(optionsDialog());
            optionsDialog()->cancelButton()->click();
        });
        shutDown();
    }
}

TEST_F(OptionsTest, OpacityShowsOnTheRulerAtOnceAndOkSavesItInASectionOfItsOwn)
{
    startRuler(kSavedRuler);
    ASSERT_EQ(rulerOpacity(), 100);
    openOptions([this] {
        EXPECT_EQ(optionsDialog()->opacityBox()->text(), QStringLiteral("100 %"));
        // Typing replaces the selected text, so 55 is entered rather than added to the 100 already
        // there.
        typeOpacity(QStringLiteral("55"));
        EXPECT_EQ(rulerOpacity(), 55) << "at once";
        EXPECT_EQ(readIni(), kSavedRuler) << "nothing saved yet";
        // Return goes to the opacity box, which has the focus, and still has to work as OK.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(optionsDialog()->result(), QDialog::Accepted);
    // The new section follows the colours, and the opacity is not written among their keys.
    EXPECT_TRUE(readIni().endsWith("Fontcolor=12632256\r\n[Appearance]\r\nOpacity=55\r\n"))
        << readIni().toStdString();
    EXPECT_EQ(model().loaded.opacity, 55);
    EXPECT_EQ(rulerOpacity(), 55);

    // The opacity belongs to the window, which is rebuilt here, so it must be set on the new one.
    showRulerAnew();
    EXPECT_EQ(rulerOpacity(), 55);
    // The box has to start from the saved 55; cancelling without a change must then leave the
    // ruler at 55.
    openOptions([this] {
        EXPECT_EQ(optionsDialog()->opacityBox()->value(), 55);
        optionsDialog()->cancelButton()->click();
    });
    EXPECT_EQ(rulerOpacity(), 55);
}

// Unlike a colour tried and cancelled, an opacity tried goes at once, however the dialog closes.
TEST_F(OptionsTest, CancelEscAndTheCloseBoxPutTheSavedOpacityBack)
{
    struct Case {
        const char *name;
        std::function<void(OptionsDialog *)> close;
    };
    const Case cases[] = {
        {"Cancel", [](OptionsDialog *o) { o->cancelButton()->click(); }},
        {"Esc", [](OptionsDialog *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"close box", [](OptionsDialog *o) { o->close(); }},
    };
    // A value other than 100 tells restoring the saved opacity apart from falling back to full
    // opacity.
    const QByteArray saved = "[Appearance]\r\nOpacity=80\r\n";
    startRuler(saved);
    ASSERT_EQ(rulerOpacity(), 80);
    // The three ways share one run, so each must leave the opacity at 80 for the next to start
    // from.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openOptions([this, &c] {
            EXPECT_EQ(optionsDialog()->opacityBox()->value(), 80);
            typeOpacity(QStringLiteral("35"));
            EXPECT_EQ(rulerOpacity(), 35);
            // One step up from 35 gives 40, which also checks that a change made without typing
            // shows at once.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            EXPECT_EQ(rulerOpacity(), 40) << "the arrows step by 5";
            c.close(optionsDialog());
        });
        EXPECT_EQ(optionsDialog()->result(), QDialog::Rejected);
        // Window, live value and file are checked separately, as restoring one of them does not
        // restore the others.
        EXPECT_EQ(rulerOpacity(), 80);
        EXPECT_EQ(model().live.opacity, 80);
        EXPECT_EQ(readIni(), saved);
    }
}

TEST_F(OptionsTest, EveryWayOfClosingSwitchesThePollOnAgain)
{
    struct Case {
        const char *name;
        std::function<void(OptionsDialog *)> close;
        int result;
    };
    // Each row has the result its way of closing must give. Enter is sent to the button itself, so
    // on Cancel it must reject although OK is in the same dialog.
    const Case cases[] = {
        {"Esc", [](OptionsDialog *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); },
         QDialog::Rejected},
        {"Enter on OK", [](OptionsDialog *o) { QTest::keyClick(o->okButton(), Qt::Key_Return); },
         QDialog::Accepted},
        {"Enter on Cancel", [](OptionsDialog *o) { QTest::keyClick(o->cancelButton(), Qt::Key_Return); },
         QDialog::Rejected},
        {"close box", [](OptionsDialog *o) { o->close(); }, QDialog::Rejected},
    };
    startRuler("");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        openOptions([this, &c] {
            // The window has to be active first, since Esc is sent to the widget with the focus
            // and there may be none before that.
            ASSERT_TRUE(QTest::qWaitForWindowActive(optionsDialog()));
            // The poll must be seen stopped in every round, or finding it active afterwards would
            // not show that closing restarted it.
            EXPECT_FALSE(ruler().pointerTimer()->isActive());
            c.close(optionsDialog());
        });
        EXPECT_EQ(optionsDialog()->result(), c.result);
        EXPECT_TRUE(ruler().pointerTimer()->isActive());
    }
}

TEST_F(OptionsTest, TabReachesTheButtonsTheOpacityEachSwatchAndTheCheckBoxesInTheirOrder)
{
    startRuler("");
    openOptions([this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(optionsDialog()));
        // OK stands at both ends of the list, so the last Tab proves that the order closes into a
        // ring.
        const QWidget *order[] = {optionsDialog()->okButton(),         optionsDialog()->cancelButton(),
                                  optionsDialog()->opacityBox(),       optionsDialog()->lineSwatch(),
                                  optionsDialog()->backgroundSwatch(), optionsDialog()->fontSwatch(),
                                  optionsDialog()->decimalsBox(),      optionsDialog()->markerBox(),
                                  optionsDialog()->okButton()};
        EXPECT_EQ(QApplication::focusWidget(), order[0]);
        // The first entry is left out because the dialog opens with the focus on it; from there
        // each Tab must reach the next entry.
        for (const QWidget *next : QList<const QWidget *>(std::begin(order) + 1, std::end(order))) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next);
        }
        // The focus is back on OK at this point, so one step backwards must land on the last check
        // box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), optionsDialog()->markerBox()) << "Shift+Tab goes back";
        optionsDialog()->cancelButton()->click();
    });
}

// The swatch as it paints itself now.
QImage shownSwatch(ColourSwatch *swatch)
{
    // Rendering the widget itself avoids whatever lies over it on the screen; RGB32 has no alpha,
    // so pixels compare equal to opaque colours.
    return swatch->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(OptionsTest, AFocusedSwatchShowsADottedFrameInsideItsOutlineAndAClickGivesNoFocus)
{
    startRuler("");
    openOptions([this] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(optionsDialog()));
        for (ColourSwatch *swatch : {optionsDialog()->lineSwatch(), optionsDialog()->fontSwatch()}) {
            const QImage plain = shownSwatch(swatch);
            const QColor fill = swatch->colour();
            int unfilled = 0;
            // The outermost pixel on each side is the outline and is left out, so what remains
            // must be plain fill.
            for (int y = 1; y < plain.height() - 1; ++y)
                for (int x = 1; x < plain.width() - 1; ++x)
                    unfilled += plain.pixelColor(x, y) != fill;
            EXPECT_EQ(unfilled, 0) << "no frame without the focus";
            // The chooser has no answer queued and so cancels, which keeps the swatch's colour
            // equal to the fill read above.
            QTest::mouseClick(swatch, Qt::LeftButton, {}, QPoint(10, 10));
            EXPECT_NE(QApplication::focusWidget(), swatch) << "a click leaves the focus where it was";
            // The focus is given as if by Tab, since a click has just been shown not to give it.
            swatch->setFocus(Qt::TabFocusReason);
            const QImage framed = shownSwatch(swatch);
            // The dots must stand out from the fill: white on a lightness below 128, black from
            // 128 upwards.
            const QColor ink = fill.lightness() < 128 ? Qt::white : Qt::black;
            EXPECT_EQ(framed.pixelColor(0, 0), QColor(Qt::black)) << "the outline stays";
            EXPECT_EQ(framed.pixelColor(swatch->width() / 2, swatch->height() / 2), fill);
            // Walks count pixels from a starting point and counts those in the ink colour, so one
            // helper serves rows and columns.
            const auto dotsAlong = [&framed, &ink](QPoint from, QPoint step, int count) {
                int dots = 0;
                for (QPoint at = from; count > 0; at += step, --count)
                    dots += framed.pixelColor(at) == ink;
                return dots;
            };
            // The row starts at x = 3 and ends three pixels short of the right side; a swatch 30
            // wide would give 24 pixels, from 3 to 26.
            const int across = swatch->width() - 6;
            const int top = dotsAlong({3, 3}, {1, 0}, across);
            EXPECT_GT(top, 5) << "dots along the top, in a colour that shows on the fill";
            EXPECT_LT(top, across) << "with gaps between them";
            EXPECT_GT(dotsAlong({3, 3}, {0, 1}, swatch->height() - 6), 2) << "and down the left side";
            // One pixel further out, at (2, 2), the row is two pixels longer and must hold no
            // dots, which keeps a gap between frame and outline.
            EXPECT_EQ(dotsAlong({2, 2}, {1, 0}, across + 2), 0) << "clear of the outline";
        }
        optionsDialog()->cancelButton()->click();
    });
    EXPECT_EQ(chooserOpenedWith_.size(), 2u) << "the clicks still open the chooser";
}

TEST_F(OptionsTest, SpaceOrEnterOnAFocusedSwatchOpensTheChooserAsAClickDoes)
{
    startRuler(kSavedRuler);
    const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter};
    // One green answer for each of the three keys; the Space press further down finds the script
    // empty and counts as cancelled.
    for (size_t i = 0; i < std::size(keys); ++i)
        answerChooser(kGreen);
    openOptions([this, &keys] {
        ASSERT_TRUE(QTest::qWaitForWindowActive(optionsDialog()));
        ColourSwatch *swatch = optionsDialog()->backgroundSwatch();
        swatch->setFocus(Qt::TabFocusReason);
        for (const Qt::Key key : keys) {
            QTest::keyClick(swatch, key);
            // Return and Enter would normally press the dialog's default button, so the swatch has
            // to use up the key itself.
            EXPECT_TRUE(optionsDialog()->isVisible()) << "Enter on a swatch is not OK's";
        }
        EXPECT_EQ(swatch->colour(), kGreen);
        EXPECT_EQ(model().live.backgroundColour, kGreen) << "live at once, as after a click";
        EXPECT_FALSE(model().live.transparent);
        // Space is pressed without a release and then followed by an event marked as auto-repeat,
        // as when the key is held down. The press may open the chooser once and the repeat must
        // not open it again.
        QTest::keyPress(swatch, Qt::Key_Space, {}, -1);
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(swatch, &repeat);
        QTest::keyClick(swatch, Qt::Key_X);
        optionsDialog()->cancelButton()->click();
    });
    // Three key clicks and the single Space press make four; neither the repeat nor X adds one.
    EXPECT_EQ(chooserOpenedWith_.size(), 4u) << "one opening a press; a repeat and other keys open none";
}

TEST_F(OptionsTest, DialogIsCentredFirstAndThenKeptWhereTheUserLeftIt)
{
    startRuler("");
    openOptions([this] {
        // The screen is taken as 1024 by 768 at the origin, and the centre is compared with the
        // window's frame included, not just its contents.
        EXPECT_EQ(optionsDialog()->frameGeometry().center(), QRect(0, 0, 1024, 768).center());
        EXPECT_EQ(optionsDialog()->size(), QSize(287, 302));
        // The move comes after the check of the first place, and Cancel must not undo it, as a
        // position is not one of the dialog's settings.
        optionsDialog()->move(40, 30);
        optionsDialog()->cancelButton()->click();
    });
    openOptions([this] {
        EXPECT_EQ(optionsDialog()->pos(), QPoint(40, 30));
        optionsDialog()->cancelButton()->click();
    });
}

TEST_F(OptionsTest, ConfirmedColoursSurviveAlwaysOnTopAndReachVerticalTicks)
{
    // StartRuler=2 brings the ruler up vertical, so its ticks start from the left edge and (0, 5)
    // takes the place of (5, 0).
    startRuler("[Orientation]\r\nStartRuler=2\r\n");
    answerChooser(kRed);
    answerChooser(kBlue);
    openOptions([this] {
        // The line takes the first answer, red, and the font the second, blue.
        releaseOn(optionsDialog()->lineSwatch());
        releaseOn(optionsDialog()->fontSwatch());
        optionsDialog()->okButton()->click();
    });
    EXPECT_EQ(pixel(0, 5), kRed) << "a tick of the vertical ruler";

    // OK has made these the loaded colours, so the showing that would drop a cancelled choice has
    // to keep them.
    showRulerAnew();
    EXPECT_EQ(model().live.lineColour, kRed);
    EXPECT_EQ(model().live.fontColour, kBlue);
    EXPECT_EQ(pixel(0, 5), kRed);
}

} // namespace
