/*
 * Checks how settings text becomes a ruler window and what a run leaves in the file. Tests write
 * the settings first, then either show the ruler with startRuler or stop after createForms to
 * inspect or alter it before it shows. The model keeps a size as read while the window gets a
 * usable one, and the size is saved as read; a place pulled onto the screen is saved as pulled in.
 * shutDown writes at the end of a run, so saved text is mostly read after it.
 */
#include "core/ScreenLayout.h"
#include "platform/Cursors.h"
#include "ruler/DragGeometry.h"
#include "ruler/Face.h"
#include "ruler/RulerWindow.h"
#include "settings/RulerSettings.h"
#include "support/IniLayouts.h"
#include "support/RulerFixture.h"
#include "support/TestLog.h"

#include <QDir>
#include <QFile>
#include <QPalette>
#include <QTest>

namespace {

class CreationTest : public RulerFixture
{
protected:
    // Asks the palette instead of a pixel, so it also works for the logo that is hidden.
    QColor logoColour(const QLabel *logo) const { return logo->palette().color(QPalette::Window); }
    // The window painted over a picture of `sentinel`, so that a pixel it leaves unpainted shows.
    QImage paintedOver(QColor sentinel)
    {
        QImage picture(ruler().size(), QImage::Format_RGB32);
        picture.fill(sentinel);
        // DrawWindowBackground without DrawChildren leaves the logos out, so the picture holds the
        // face alone and can be compared with what paintFace returns.
        ruler().render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return picture;
    }
};

// Brings both cursors to one image format, so that comparing them compares their dots.
QImage cursorPicture(const QCursor &cursor)
{
    return cursor.bitmap().toImage().convertToFormat(QImage::Format_Mono);
}

struct PairCase {
    int orientation;
    int unit;
    bool horizontalLogo;
    const char *cursor;
};

// Orientation decides the logo and the line cursor, the unit only the scale and its mark. One file
// serves all six pairs, since 160 x 400 is a usable size either way.
TEST_F(CreationTest, EachOfTheSixPairsConfiguresTheWindow)
{
    const PairCase cases[] = {
        {1, 3, true, "Vertline"},  {1, 4, true, "Vertline"},  {1, 5, true, "Vertline"},
        {2, 3, false, "Horzline"}, {2, 4, false, "Horzline"}, {2, 5, false, "Horzline"},
    };
    for (const PairCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "pair " << c.orientation << ", " << c.unit);
        // At (-20, 700) the ruler hangs over two edges but keeps 140 columns and 68 rows on a 1024
        // x 768 screen, so its place is left alone.
        writeIni(
            QStringLiteral("[Orientation]\nStartRuler=%1\nStartMes=%2\n[RulerSize]\nsizew=160\nsizeh=400\n"
                           "[Position]\nPositionX=-20\nPositionY=700\n")
                .arg(c.orientation)
                .arg(c.unit)
                .toLatin1());
        // Builds the window without showing it, which is why the logos are asked below with
        // isVisibleTo: isVisible would be false for both until the ruler shows.
        createForms();
        EXPECT_EQ(ruler().geometry(), QRect(-20, 700, 160, 400));
        // The pair's whole scale over the whole window, before the window first shows.
        EXPECT_TRUE(paintedOver(Qt::magenta) == paintFace(QSize(160, 400), 1.0, Orientation{c.orientation},
                                                          Unit{c.unit}, faceColoursOf(model())));
        EXPECT_EQ(ruler().horizontalLogo()->isVisibleTo(&ruler()), c.horizontalLogo);
        EXPECT_EQ(ruler().verticalLogo()->isVisibleTo(&ruler()), !c.horizontalLogo);
        for (QAction *item : ruler().menu()->actions()) {
            // Always on top can be checked too but belongs to no pair, so it is left out; of the
            // rest, exactly the pair's two items may carry a mark.
            if (item->isCheckable() && item != ruler().menu()->alwaysOnTopItem()) {
                EXPECT_EQ(item->isChecked(),
                          item == ruler().menu()->orientationItem(Orientation{c.orientation}) ||
                              item == ruler().menu()->unitItem(Unit{c.unit}))
                    << item->text().toStdString();
            }
        }
        EXPECT_EQ(cursorPicture(ruler().lineCursor()), cursorPicture(*loadCursorResource(c.cursor)));
        shutDown();
    }
}

// Orientation 3 fits no pair, so none of the setup for a pair happens: the window keeps the place
// and size it was built with, both logos stay, and the marks stay on their defaults.
TEST_F(CreationTest, APairOutsideTheSixKeepsTheLayoutAndDrawsOnlyTheBackground)
{
    writeIni("[Orientation]\r\nStartRuler=3\r\n");
    startRuler();
    EXPECT_EQ(ruler().geometry(), QRect(294, 198, 278, 158));
    EXPECT_TRUE(ruler().horizontalLogo()->isVisible());
    EXPECT_TRUE(ruler().verticalLogo()->isVisible());
    EXPECT_TRUE(ruler().menu()->orientationItem(Orientation::Horizontal)->isChecked());
    EXPECT_TRUE(ruler().menu()->unitItem(Unit::Pixels)->isChecked());
    EXPECT_EQ(ruler().lineCursor().shape(), Qt::ArrowCursor) << "no line cursor loaded";
    // Magenta left anywhere would mean an unpainted pixel, and a line or digit would differ from
    // the background, so the loop below looks at the whole face.
    const QImage face = paintedOver(Qt::magenta);
    ASSERT_EQ(face.size(), QSize(278, 158));
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            ASSERT_EQ(face.pixelColor(x, y), fileColour(8421440)) << x << ", " << y;
    shutDown();
    // The odd code is written back as it was read, not replaced by the orientation the menu marks.
    EXPECT_TRUE(readIni().contains("StartRuler=3\r\n"));
}

TEST_F(CreationTest, DefaultRulerOnA1024By768Screen)
{
    startRuler();
    EXPECT_EQ(ruler().geometry(), QRect(437, 354, 300, 90));
    EXPECT_TRUE(ruler().menu()->orientationItem(Orientation::Horizontal)->isChecked());
    EXPECT_TRUE(ruler().menu()->unitItem(Unit::Pixels)->isChecked());
    EXPECT_TRUE(ruler().menu()->alwaysOnTopItem()->isChecked());
    EXPECT_TRUE(ruler().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(ruler().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(logoColour(ruler().horizontalLogo()), fileColour(8421440));
    EXPECT_EQ(logoColour(ruler().verticalLogo()), fileColour(8421440));
    EXPECT_EQ(pixel(1, 1), fileColour(8421440));
    // The resource is named in lower case here and as "Vertline" in the test of the six pairs;
    // both spellings load the cursor.
    EXPECT_EQ(cursorPicture(ruler().lineCursor()), cursorPicture(*loadCursorResource("vertline")));
    EXPECT_FALSE(QFile::exists(iniPath())) << "starting saves nothing";
}

// Anything but 1 counts as not on top, yet the number survives: 2 is saved as 2, not reduced to 0.
TEST_F(CreationTest, OntopOtherThanOneStacksNormallyAndIsSavedUnchanged)
{
    for (const int onTop : {0, 2}) {
        startRuler(QStringLiteral("[Ontop]\r\nOntop=%1\r\n").arg(onTop).toLatin1());
        EXPECT_FALSE(ruler().menu()->alwaysOnTopItem()->isChecked());
        EXPECT_FALSE(ruler().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        shutDown();
        EXPECT_TRUE(readIni().contains(QStringLiteral("[Ontop]\r\nOntop=%1\r\n").arg(onTop).toLatin1()));
    }
}

TEST_F(CreationTest, VerticalRulerWithoutSizesTakesTheHorizontalDefaults)
{
    startRuler("[Orientation]\r\nStartRuler=2\r\n");
    // The model holds the size as read or defaulted; the limits apply to the window alone.
    EXPECT_EQ(model().size, QSize(300, 90));
    // 90 pixels is shorter than a vertical ruler stretches: it shows at the shortest stretch.
    EXPECT_EQ(ruler().geometry().size(), QSize(300, 150));
    EXPECT_TRUE(ruler().menu()->orientationItem(Orientation::Vertical)->isChecked());
}

TEST_F(CreationTest, ShowingPutsTheLoadedColoursLive)
{
    // The three numbers fill one byte each, 255 the lowest, 65280 the second and 16711680 the
    // third, so colours mixed up with one another would show.
    writeIni("[ColorSettings]\r\nlinecolor=255\r\nBackgroundcolor=65280\r\nfontcolor=16711680\r\nTransparent="
             "0\r\n");
    createForms();
    // Changed after loading and before showing, so that the checks below can tell whether show()
    // really copies the loaded values over the live ones.
    model().live.transparent = true;
    model().live.backgroundColour = fileColour(0x00123456);
    ruler().show();
    EXPECT_EQ(model().live.lineColour, fileColour(255));
    EXPECT_EQ(model().live.backgroundColour, fileColour(65280));
    EXPECT_EQ(model().live.fontColour, fileColour(16711680));
    EXPECT_FALSE(model().live.transparent);
    EXPECT_EQ(logoColour(ruler().horizontalLogo()), fileColour(65280));
    EXPECT_EQ(logoColour(ruler().verticalLogo()), fileColour(65280));
    EXPECT_EQ(pixel(1, 50), fileColour(65280)) << "the face in the loaded background";
}

TEST_F(CreationTest, UnusableSizesShowAUsableRulerAndAreSavedAsRead)
{
    // Width is the length of a horizontal ruler but the thickness of a vertical one. With
    // orientation 2, 5000 x 0 therefore becomes 1209 x 150: the thickness is cut to the upper
    // limit and the length raised to 150.
    struct Row {
        int orientation;
        const char *sizes;
        QSize shown;
    };
    // Lengths within 107 (150 vertical) .. 1209, thicknesses within 30 .. 1209.
    const Row rows[] = {
        {1, "sizew=-300\r\nsizeh=-90", QSize(107, 30)},
        {1, "sizew=0\r\nsizeh=2000000000", QSize(107, 1209)},
        {1, "sizew=1\r\nsizeh=1", QSize(107, 30)},
        {1, "sizew=5000\r\nsizeh=29", QSize(1209, 30)},
        {2, "sizew=-300\r\nsizeh=-90", QSize(30, 150)},
        {2, "sizew=5000\r\nsizeh=0", QSize(1209, 150)},
        {2, "sizew=300\r\nsizeh=1210", QSize(300, 1209)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.orientation << ": " << row.sizes);
        // The same bytes go into the file and are looked for after the run, which shows that the
        // corrected size never replaces the one read.
        const QByteArray sizes = QByteArray("[RulerSize]\r\n") + row.sizes + "\r\n";
        startRuler(QStringLiteral("[Orientation]\r\nStartRuler=%1\r\n").arg(row.orientation).toLatin1() +
                   sizes);
        EXPECT_EQ(ruler().size(), row.shown);
        // Shown on the monitor, and painted over the whole window.
        EXPECT_TRUE(QRect(0, 0, 1024, 768).intersects(ruler().geometry()));
        const QImage face = paintedOver(Qt::magenta);
        // The last pixel of the last row would still be magenta if painting stopped at some
        // smaller size than the window's.
        EXPECT_EQ(face.pixelColor(row.shown.width() - 1, row.shown.height() - 1), fileColour(8421440));
        // Home shows it at the same usable size.
        QTest::keyClick(&ruler(), Qt::Key_Home);
        EXPECT_EQ(ruler().size(), row.shown);
        shutDown();
        EXPECT_TRUE(readIni().contains(sizes)) << readIni().toStdString();
    }
}

// Covers the limits themselves, which must pass unchanged, and then sizes one pixel beyond them:
// 106 x 29 rises to 107 x 30, and 1210 falls to 1209.
TEST(UsableSize, KeepsAUsableSizeAndBringsAnyOtherWithinTheLimits)
{
    for (const QSize size : {QSize(107, 30), QSize(1209, 1209), QSize(300, 90)})
        EXPECT_EQ(usableSize(size, Orientation::Horizontal), size);
    for (const QSize size : {QSize(30, 150), QSize(1209, 1209), QSize(90, 300)})
        EXPECT_EQ(usableSize(size, Orientation::Vertical), size);
    EXPECT_EQ(usableSize(QSize(300, 90), Orientation::Vertical), QSize(300, 150));
    EXPECT_EQ(usableSize(QSize(106, 29), Orientation::Horizontal), QSize(107, 30));
    EXPECT_EQ(usableSize(QSize(1210, 1210), Orientation::Vertical), QSize(1209, 1209));
}

TEST_F(CreationTest, PositionsAtTheIntegerLimitsArePulledOntoTheScreenWithoutOverflow)
{
    // Without saved sizes both orientations take the 300 x 90 defaults, shown 300 x 150
    // when vertical.
    struct Row {
        int orientation;
        const char *reading;
        // Sixteen pixels stay on the screen: x is 1024 - 16 = 1008, and y is 16 - 90 = -74 for the
        // horizontal ruler or 16 - 150 = -134 for the vertical one.
        QPoint pulledIn;
    };
    // The pointer at the far corner of the integers, measured from the window's edge.
    const Row rows[] = {{1, "-2147483648 pixels", {1008, -74}}, {2, "2147483647 pixels", {1008, -134}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.orientation);
        writeIni(QStringLiteral("[Position]\r\nPositionX=2147483647\r\nPositionY=-2147483648\r\n"
                                "[Orientation]\r\nStartRuler=%1\r\n")
                     .arg(row.orientation)
                     .toLatin1());
        // 2147483648 does not fit an int, so the smallest int is written as a difference.
        setPointer({-2147483647 - 1, 2147483647});
        startRuler();
        EXPECT_EQ(ruler().geometry().topLeft(), row.pulledIn);
        ruler().followPointer();
        ASSERT_TRUE(ruler().shownReadout());
        // The true distances leave the range of int: -2147483648 - 1008 is too small and
        // 2147483647 + 134 too large. The reading has to stop at the limit instead of wrapping to
        // the other sign.
        EXPECT_EQ(ruler().shownReadout()->position.text.toStdString(), row.reading);
        shutDown();
        EXPECT_TRUE(readIni().startsWith(QStringLiteral("[Position]\r\nPositionX=%1\r\nPositionY=%2\r\n")
                                             .arg(row.pulledIn.x())
                                             .arg(row.pulledIn.y())
                                             .toLatin1()));
    }
}

// $7F0000FF is 2130706687 in decimal. Drawing drops the 7F and shows red 255, while the file gets
// the whole number back, in decimal.
TEST_F(CreationTest, TopByteOfAColourIsIgnoredForDrawingAndSavedAsRead)
{
    startRuler("[ColorSettings]\r\nBackgroundcolor=$7F0000FF\r\n");
    EXPECT_EQ(pixel(1, 50), QColor(255, 0, 0));
    EXPECT_EQ(logoColour(ruler().horizontalLogo()), QColor(255, 0, 0));
    IniFile ini(iniPath());
    // Called directly because the end of a run saves place, stacking, orientation, unit and size,
    // but no colours.
    saveColours(ini, model());
    EXPECT_TRUE(readIni().contains("Backgroundcolor=2130706687\r\n"));
}

TEST_F(CreationTest, PlaceThatShowsNothingIsBroughtBackAndSavedOnlyByAWriter)
{
    const QByteArray saved("[Position]\r\nPositionX=-5000\r\nPositionY=100\r\n");
    startRuler(saved);
    EXPECT_EQ(ruler().geometry(), QRect(-284, 100, 300, 90));
    // Pulling the ruler in from -5000 to -284 changes the window at once but not the file, which
    // keeps its text until something saves.
    EXPECT_EQ(readIni(), saved);
    shutDown();
    EXPECT_TRUE(readIni().startsWith("[Position]\r\nPositionX=-284\r\nPositionY=100\r\n"));
}

TEST_F(CreationTest, TheEndOfTheRunSavesTheSevenKeysInItsOrder)
{
    startRuler("[Position]\r\nPositionX=12\r\nPositionY=-34\r\n");
    shutDown();
    // The file named a place and nothing else, so the other five values are the defaults. At -34
    // the ruler still shows 56 rows, and its place is saved unchanged.
    SavedState saved = kDefaultRulerState;
    saved.positionX = 12;
    saved.positionY = -34;
    EXPECT_EQ(readIni(), destroyLayout(saved));
    EXPECT_TRUE(errorBoxLog().empty());
}

TEST_F(CreationTest, FailedSaveAtShutdownShowsTheErrorBoxAndShutdownGoesOn)
{
    // A directory where the file belongs makes the save fail. startRuler is called without text,
    // so nothing is written there before shutDown tries.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Ruler.ini")));
    startRuler();
    shutDown();
    ASSERT_EQ(errorBoxLog().size(), 1u);
    EXPECT_EQ(errorBoxLog()[0].toStdString(),
              QStringLiteral("Unable to write to %1.").arg(iniPath()).toStdString());
}

} // namespace
