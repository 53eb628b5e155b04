/*
 * Checks how values from Ruler.ini become a bounded window and a filled model, when the ruler's
 * state is written back, and how a failed save is reported. The bounds are tested as plain
 * functions; most other tests drive a ruler through its menu, its keys or run(), then compare the
 * model, the window or the file left behind with what is expected. Passes of a loop reuse one
 * settings path and errorBoxLog(), so leftovers of one pass are removed before they can count in
 * the next. The last test covers the temporary folder for Qt's own settings.
 */
#include "app/RulerApp.h"
#include "core/ScreenLayout.h"
#include "dialogs/OptionsDialog.h"
#include "platform/PointerTimer.h"
#include "platform/QtSettingsFolder.h"
#include "ruler/RulerWindow.h"
#include "support/IniLayouts.h"
#include "support/RulerFixture.h"
#include "support/TestLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <tuple>

namespace {

TEST(WithFullStop, AppendsOnlyAfterCharactersAboveTheFullStop)
{
    // The last character's code decides: '?' is 0x3F and '/' is 0x2F, both above the full stop's
    // 0x2E, so they gain one, while '-' at 0x2D and a space at 0x20 do not. An empty text has no
    // last character and stays empty.
    for (const auto &[message, shown] :
         {std::pair{"Unable to write to /a/Ruler.ini", "Unable to write to /a/Ruler.ini."},
          {"Done.", "Done."},
          {"Why?", "Why?."},
          {"a-", "a-"},
          {"a ", "a "},
          {"a/", "a/."},
          {"", ""}})
        EXPECT_EQ(withFullStop(QString::fromLatin1(message)), QString::fromLatin1(shown)) << message;
}

// A side or place that a hand-edited Ruler.ini asks for is kept within what a window can
// take before the ruler is laid out.
TEST(LoadBounds, SidesStayWithinTheDesktopOrTheFloor)
{
    struct Case {
        int side, desktopSide, bounded;
    };
    // A side comes out at least 1 and at most the larger of the desktop's side and kSideFloor.
    // INT_MAX gives 5760 on a desktop of 5760 but the floor on one of 1024 or 0, and 1209 passes
    // on 1024 because the floor lies above the desktop there.
    for (const Case &c : {Case{300, 1024, 300}, Case{0, 1024, 1}, Case{-5, 1024, 1}, Case{INT_MIN, 1024, 1},
                          Case{1209, 1024, 1209}, Case{INT_MAX, 1024, kSideFloor},
                          Case{INT_MAX, 0, kSideFloor}, Case{INT_MAX, 5760, 5760}, Case{5000, 5760, 5000}})
        EXPECT_EQ(boundedSide(c.side, c.desktopSide), c.bounded) << c.side << " on " << c.desktopSide;
}

TEST(LoadBounds, CoordinatesStayWithinSixteenBits)
{
    // The limits are the ends of a signed 16-bit integer, themselves allowed: 32767 passes and
    // 32768 becomes 32767.
    for (const auto &[coordinate, bounded] : {std::pair{0, 0},
                                              {-437, -437},
                                              {32767, 32767},
                                              {32768, 32767},
                                              {INT_MAX, 32767},
                                              {-32768, -32768},
                                              {INT_MIN, -32768}})
        EXPECT_EQ(boundedCoordinate(coordinate), bounded) << coordinate;
}

TEST(LoadBounds, WindowAtTheIntegerLimitsIsPlacedWithinBounds)
{
    // The arguments run x, y, width, height. Both sides of INT_MAX come down to kSideFloor, as
    // boundedSide gives for a desktop no larger than the floor.
    EXPECT_EQ(boundedWindow(INT_MAX, INT_MIN, INT_MAX, INT_MAX),
              QRect(32767, -32768, kSideFloor, kSideFloor));
    // A negative width and a zero height both become 1, so the rectangle is never empty.
    EXPECT_EQ(boundedWindow(INT_MIN, INT_MAX, INT_MIN, 0), QRect(-32768, 32767, 1, 1));
}

class RulerAppTest : public RulerFixture
{
protected:
    // A folder stands where Ruler.ini must go, so every save fails.
    void blockSaves() { ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Ruler.ini"))); }
    // QDir::rmdir removes only an empty directory, so this also fails if a blocked save left
    // something inside.
    void unblockSaves() { ASSERT_TRUE(QDir(folder_.path()).rmdir(QStringLiteral("Ruler.ini"))); }
    // The closing full stop is part of the text compared, as withFullStop adds it after a path
    // that ends in a letter.
    QString writeError() const { return QStringLiteral("Unable to write to %1.").arg(iniPath()); }
};

TEST_F(RulerAppTest, LoadsRulerIniIntoTheModelWithTheLoadedColoursOnShow)
{
    struct Case {
        const char *name;
        QByteArray ini;
        SavedState state;
        RulerColours colours;
    };
    // The arguments are the line, background and font colours, then transparency and opacity.
    // Colours are 0x00BBGGRR, so 255 is pure red and 16711680 pure blue.
    const RulerColours defaults = storedColours(4210688, 8421440, 12632256, true, 100);
    // States list x, y, Ontop, orientation, unit, width and height. In the case off every screen
    // only x changes: -5000 becomes -284, which leaves 16 columns of the 300 wide ruler at or
    // right of 0.
    const Case cases[] = {
        {"no file", {}, kDefaultRulerState, defaults},
        {"every key",
         "[Position]\r\nPositionX=12\r\nPositionY=-34\r\n[Ontop]\r\nOntop=0\r\n[Orientation]\r\nStartRuler="
         "2\r\n"
         "StartMes=4\r\n[RulerSize]\r\nsizew=80\r\nsizeh=400\r\n[ColorSettings]\r\nlinecolor=255\r\n"
         "Backgroundcolor=65280\r\nFontcolor=16711680\r\nTransparent=0\r\n[Appearance]\r\nOpacity=45\r\n",
         {12, -34, 0, Orientation::Vertical, Unit::Millimetres, 80, 400},
         storedColours(255, 65280, 16711680, false, 45)},
        {"an Ontop that is not 1 kept as read",
         "[Ontop]\r\nOntop=7\r\n",
         {437, 354, 7, Orientation::Horizontal, Unit::Pixels, 300, 90},
         defaults},
        {"a place off every screen brought back",
         "[Position]\r\nPositionX=-5000\r\nPositionY=100\r\n",
         {-284, 100, 1, Orientation::Horizontal, Unit::Pixels, 300, 90},
         defaults},
        {"sizes beyond any window kept as read",
         "[Position]\r\nPositionX=0\r\nPositionY=0\r\n[RulerSize]\r\nsizew=100000\r\nsizeh=-3\r\n",
         {0, 0, 1, Orientation::Horizontal, Unit::Pixels, 100000, -3},
         defaults},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first case has no text and writes nothing, so it loads with the file absent rather
        // than empty.
        if (!c.ini.isEmpty())
            writeIni(c.ini);
        createForms();
        EXPECT_EQ(SavedState::of(model()).fields(), c.state.fields());
        EXPECT_EQ(model().loaded.lineColour, c.colours.lineColour);
        EXPECT_EQ(model().loaded.backgroundColour, c.colours.backgroundColour);
        EXPECT_EQ(model().loaded.fontColour, c.colours.fontColour);
        EXPECT_EQ(model().loaded.transparent, c.colours.transparent);
        EXPECT_EQ(model().loaded.opacity, c.colours.opacity);
        EXPECT_EQ(model().live.lineColour, c.colours.lineColour);
        EXPECT_EQ(model().live.backgroundColour, c.colours.backgroundColour);
        EXPECT_EQ(model().live.fontColour, c.colours.fontColour);
        EXPECT_EQ(model().live.transparent, c.colours.transparent);
        EXPECT_EQ(model().live.opacity, c.colours.opacity);
        EXPECT_FALSE(model().coloursApplied);
        EXPECT_FALSE(ruler().isVisible()) << "built hidden";
        // The window is compared with the model's place, not the file's, because a place off every
        // screen is corrected in the load.
        EXPECT_EQ(ruler().pos(), model().place);
        // The model keeps the sizes as read, even 100000 by -3; only the window gets the usable
        // ones.
        EXPECT_EQ(ruler().size(), usableSize(QSize(c.state.width, c.state.height), c.state.orientation));
        shutDown();
        // Removed after the shutdown, so that no file standing by then is loaded by the next case.
        QFile::remove(iniPath());
    }
}

TEST_F(RulerAppTest, SaveOnEndWritesTheRulersStateAsItStandsNow)
{
    startRuler("[Position]\r\nPositionX=12\r\nPositionY=34\r\n");
    choose(ruler().menu()->orientationItem(Orientation::Vertical));
    choose(ruler().menu()->unitItem(Unit::Inches));
    // With the loaded file gone, the one compared below is written whole by saveOnEnd and owes
    // nothing to earlier contents. Turning the ruler swapped its default 300 by 90 to 90 by 300.
    QFile::remove(iniPath());
    app().saveOnEnd();
    EXPECT_EQ(readIni(), destroyLayout({12, 34, 1, Orientation::Vertical, Unit::Inches, 90, 300}));
    EXPECT_TRUE(errorBoxLog().empty());
}

TEST_F(RulerAppTest, ExitSavesAndClosesTheRulerWhichSaysItClosed)
{
    startRuler();
    // A spy counts only signals sent after it is made, so it must exist before the command that
    // closes the ruler.
    QSignalSpy closed(&ruler(), &RulerWindow::closed);
    choose(ruler().menu()->exitItem());
    EXPECT_EQ(readIni(), exitLayout(kDefaultRulerState));
    EXPECT_FALSE(ruler().isVisible());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(errorBoxLog().empty());
}

TEST_F(RulerAppTest, EscClosesTheRulerWhichSaysItClosed)
{
    startRuler();
    QSignalSpy closed(&ruler(), &RulerWindow::closed);
    QTest::keyClick(&ruler(), Qt::Key_Escape);
    EXPECT_FALSE(ruler().isVisible());
    EXPECT_EQ(closed.count(), 1);
}

// Each save that fails shows one error box, naming the file, and the run goes on: the
// ruler stays open and reads the pointer, and the same command works once it can write.
TEST_F(RulerAppTest, EveryFailedSaveShowsOneErrorBoxAndTheRunGoesOn)
{
    struct Case {
        const char *name;
        std::function<void()> save;
    };
    const Case cases[] = {
        {"end of the run", [this] { app().saveOnEnd(); }},
        {"Exit", [this] { choose(ruler().menu()->exitItem()); }},
        {"OK in Options",
         [this] {
             // The click is arranged before the menu item is chosen, since the dialog comes up
             // during that choice.
             whenDialogShows([this](QWidget *) { app().optionsDialog().okButton()->click(); });
             choose(ruler().menu()->optionsItem());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startRuler();
        // This must come before blockSaves(), as a directory cannot be made where a file of the
        // same name stands.
        QFile::remove(iniPath());
        QSignalSpy closed(&ruler(), &RulerWindow::closed);
        blockSaves();
        errorBoxLog().clear();
        c.save();
        ASSERT_EQ(errorBoxLog().size(), 1u);
        EXPECT_EQ(errorBoxLog()[0], writeError());
        EXPECT_TRUE(ruler().isVisible());
        // A failed Exit must not close the ruler, or the user would lose the chance to try again.
        EXPECT_EQ(closed.count(), 0);
        EXPECT_TRUE(ruler().pointerTimer()->isActive());
        EXPECT_FALSE(app().optionsDialog().isVisible());
        // OK in Options marks the colours as applied only when they could be saved.
        EXPECT_FALSE(model().coloursApplied);

        unblockSaves();
        c.save();
        // The log is not cleared between the two saves, so a count still at one shows that the
        // second raised no box.
        EXPECT_EQ(errorBoxLog().size(), 1u);
        EXPECT_FALSE(readIni().isEmpty());
        shutDown();
        QFile::remove(iniPath());
    }
}

TEST_F(RulerAppTest, ErrorBoxIsACriticalMessageTitledWithTheProgramsName)
{
    blockSaves();
    // This RulerApp is used in place of the fixture's app(): its error appears in a real
    // QMessageBox, and errorBoxLog() stays empty.
    RulerApp app;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenDialogShows([&](QWidget *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        ASSERT_TRUE(box);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        // The box has to be dismissed here, because saveOnEnd() does not return while it is open.
        // What it showed is copied out first and checked afterwards.
        box->button(QMessageBox::Ok)->click();
    });
    app.saveOnEnd();
    EXPECT_EQ(title, QCoreApplication::applicationName());
    EXPECT_EQ(text, writeError());
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(errorBoxLog().empty());
    unblockSaves();
}

// The run's result is the exit status: a failure only when the save at its end failed,
// after its box.
TEST_F(RulerAppTest, RunShowsTheRulerUntilItClosesThenSavesAndEndsWithTheSavesOutcome)
{
    for (const bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "saves blocked" : "saves open");
        createForms();
        QFile::remove(iniPath());
        if (blocked)
            blockSaves();
        errorBoxLog().clear();
        bool shownInRun = false;
        // A timer of zero fires once events are processed, so the ruler is seen as it stands
        // inside run(), and Esc then ends the run from within. With the ruler as context, the call
        // is dropped should the ruler be destroyed first.
        QTimer::singleShot(0, &ruler(), [this, &shownInRun] {
            shownInRun = ruler().isVisible();
            QTest::keyClick(&ruler(), Qt::Key_Escape);
        });
        // Should the run never end, the test fails rather than hangs.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            // ADD_FAILURE records the failure without leaving the function, so quit() is still
            // reached.
            ADD_FAILURE() << "the run did not end";
            QCoreApplication::quit();
        });
        // The timer is local to the pass and stops when destroyed, so it cannot end the next
        // pass's run.
        watchdog.start(5000);
        EXPECT_EQ(app().run(), blocked ? EXIT_FAILURE : EXIT_SUCCESS);
        EXPECT_TRUE(shownInRun);
        EXPECT_FALSE(ruler().isVisible());
        if (blocked) {
            EXPECT_EQ(errorBoxLog(), std::vector<QString>{writeError()});
            // Only this branch made the folder, and removing one that does not exist would fail
            // the assertion in unblockSaves().
            unblockSaves();
        } else {
            EXPECT_EQ(readIni(), destroyLayout(kDefaultRulerState));
            EXPECT_TRUE(errorBoxLog().empty());
        }
        shutDown();
    }
}

// Qt's own settings (the colour chooser's custom colours) go to a folder of the run's
// own under the temporary folder, never to the user's home.
TEST(QtSettingsFolder, QtsSettingsGoToATemporaryFolderThatIsRemovedAtTheEnd)
{
    // QSettings names its file after the organisation and the application, here x/y.ini, so this
    // gives the folder x and runFolder the one above it.
    const auto settingsFolder = [] {
        return QFileInfo(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("x"),
                                   QStringLiteral("y"))
                             .fileName())
            .dir()
            .absolutePath();
    };
    const auto runFolder = [&settingsFolder] { return QFileInfo(settingsFolder()).absolutePath(); };
    // QSettings keeps a separate path for each format, so the native one, its default, is checked
    // as well as the INI one.
    const auto nativeFolder = [] {
        return QFileInfo(QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("x"),
                                   QStringLiteral("y"))
                             .fileName())
            .dir()
            .absolutePath();
    };
    keepQtSettingsOutOfHome();
    const QString first = runFolder();
    EXPECT_TRUE(first.startsWith(QDir::tempPath() + QStringLiteral("/lintro-ruler-"))) << first.toStdString();
    EXPECT_FALSE(first.startsWith(QDir::homePath())) << first.toStdString();
    EXPECT_TRUE(QDir(first).exists());
    EXPECT_EQ(QFileInfo(nativeFolder()).absolutePath(), first);

    keepQtSettingsOutOfHome();
    EXPECT_EQ(runFolder(), first) << "made once";

    removeQtSettingsFolder();
    EXPECT_FALSE(QDir(first).exists());
    // A second removal, with no folder left, must do no harm and must not stop a later call from
    // making one.
    removeQtSettingsFolder();

    // The rest of the run keeps Qt's settings out of home as before.
    keepQtSettingsOutOfHome();
    // Only the place and existence of the new folder are checked; its name may or may not equal
    // the first.
    const QString second = runFolder();
    EXPECT_TRUE(QDir(second).exists());
    EXPECT_TRUE(second.startsWith(QDir::tempPath() + QStringLiteral("/lintro-ruler-")))
        << second.toStdString();
}

} // namespace
