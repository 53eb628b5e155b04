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
    QColor LogoColour(const QLabel *logo) const { return logo->palette().color(QPalette::Window); }
    // The window painted over a picture of `sentinel`, so that a pixel it leaves unpainted shows.
    QImage PaintedOver(QColor sentinel)
    {
        QImage picture(Ruler().size(), QImage::Format_RGB32);
        picture.fill(sentinel);
        Ruler().render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return picture;
    }
};

QImage CursorPicture(const QCursor &cursor)
{
    return cursor.bitmap().toImage().convertToFormat(QImage::Format_Mono);
}

struct PairCase {
    int orientation;
    int unit;
    bool horizontalLogo;
    const char *cursor;
};

TEST_F(CreationTest, EachOfTheSixPairsConfiguresTheWindow)
{
    const PairCase cases[] = {
        {1, 3, true, "Vertline"},  {1, 4, true, "Vertline"},  {1, 5, true, "Vertline"},
        {2, 3, false, "Horzline"}, {2, 4, false, "Horzline"}, {2, 5, false, "Horzline"},
    };
    for (const PairCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "pair " << c.orientation << ", " << c.unit);
        WriteIni(
            QStringLiteral("[Orientation]\nStartRuler=%1\nStartMes=%2\n[RulerSize]\nsizew=160\nsizeh=400\n"
                           "[Position]\nPositionX=-20\nPositionY=700\n")
                .arg(c.orientation)
                .arg(c.unit)
                .toLatin1());
        CreateForms();
        EXPECT_EQ(Ruler().geometry(), QRect(-20, 700, 160, 400));
        // The pair's whole scale over the whole window, before the window first shows.
        EXPECT_TRUE(PaintedOver(Qt::magenta) == PaintFace(QSize(160, 400), 1.0, Orientation{c.orientation},
                                                          Unit{c.unit}, FaceColoursOf(Model())));
        EXPECT_EQ(Ruler().HorizontalLogo()->isVisibleTo(&Ruler()), c.horizontalLogo);
        EXPECT_EQ(Ruler().VerticalLogo()->isVisibleTo(&Ruler()), !c.horizontalLogo);
        for (QAction *item : Ruler().Menu()->actions()) {
            if (item->isCheckable() && item != Ruler().Menu()->AlwaysOnTopItem()) {
                EXPECT_EQ(item->isChecked(),
                          item == Ruler().Menu()->OrientationItem(Orientation{c.orientation}) ||
                              item == Ruler().Menu()->UnitItem(Unit{c.unit}))
                    << item->text().toStdString();
            }
        }
        EXPECT_EQ(CursorPicture(Ruler().LineCursor()), CursorPicture(*LoadCursorResource(c.cursor)));
        ShutDown();
    }
}

TEST_F(CreationTest, APairOutsideTheSixKeepsTheLayoutAndDrawsOnlyTheBackground)
{
    WriteIni("[Orientation]\r\nStartRuler=3\r\n");
    StartRuler();
    EXPECT_EQ(Ruler().geometry(), QRect(294, 198, 278, 158));
    EXPECT_TRUE(Ruler().HorizontalLogo()->isVisible());
    EXPECT_TRUE(Ruler().VerticalLogo()->isVisible());
    EXPECT_TRUE(Ruler().Menu()->OrientationItem(Orientation::Horizontal)->isChecked());
    EXPECT_TRUE(Ruler().Menu()->UnitItem(Unit::Pixels)->isChecked());
    EXPECT_EQ(Ruler().LineCursor().shape(), Qt::ArrowCursor) << "no line cursor loaded";
    const QImage face = PaintedOver(Qt::magenta);
    ASSERT_EQ(face.size(), QSize(278, 158));
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            ASSERT_EQ(face.pixelColor(x, y), FileColour(8421440)) << x << ", " << y;
    ShutDown();
    EXPECT_TRUE(ReadIni().contains("StartRuler=3\r\n"));
}

TEST_F(CreationTest, DefaultRulerOnA1024By768Screen)
{
    StartRuler();
    EXPECT_EQ(Ruler().geometry(), QRect(437, 354, 300, 90));
    EXPECT_TRUE(Ruler().Menu()->OrientationItem(Orientation::Horizontal)->isChecked());
    EXPECT_TRUE(Ruler().Menu()->UnitItem(Unit::Pixels)->isChecked());
    EXPECT_TRUE(Ruler().Menu()->AlwaysOnTopItem()->isChecked());
    EXPECT_TRUE(Ruler().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(Ruler().windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(LogoColour(Ruler().HorizontalLogo()), FileColour(8421440));
    EXPECT_EQ(LogoColour(Ruler().VerticalLogo()), FileColour(8421440));
    EXPECT_EQ(Pixel(1, 1), FileColour(8421440));
    EXPECT_EQ(CursorPicture(Ruler().LineCursor()), CursorPicture(*LoadCursorResource("vertline")));
    EXPECT_FALSE(QFile::exists(IniPath())) << "starting saves nothing";
}

TEST_F(CreationTest, OntopOtherThanOneStacksNormallyAndIsSavedUnchanged)
{
    for (const int onTop : {0, 2}) {
        StartRuler(QStringLiteral("[Ontop]\r\nOntop=%1\r\n").arg(onTop).toLatin1());
        EXPECT_FALSE(Ruler().Menu()->AlwaysOnTopItem()->isChecked());
        EXPECT_FALSE(Ruler().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        ShutDown();
        EXPECT_TRUE(ReadIni().contains(QStringLiteral("[Ontop]\r\nOntop=%1\r\n").arg(onTop).toLatin1()));
    }
}

TEST_F(CreationTest, VerticalRulerWithoutSizesTakesTheHorizontalDefaults)
{
    StartRuler("[Orientation]\r\nStartRuler=2\r\n");
    EXPECT_EQ(Model().size, QSize(300, 90));
    // 90 pixels is shorter than a vertical ruler stretches: it shows at the shortest stretch.
    EXPECT_EQ(Ruler().geometry().size(), QSize(300, 150));
    EXPECT_TRUE(Ruler().Menu()->OrientationItem(Orientation::Vertical)->isChecked());
}

TEST_F(CreationTest, ShowingPutsTheLoadedColoursLive)
{
    WriteIni("[ColorSettings]\r\nlinecolor=255\r\nBackgroundcolor=65280\r\nfontcolor=16711680\r\nTransparent="
             "0\r\n");
    CreateForms();
    Model().live.transparent = true;
    Model().live.backgroundColour = FileColour(0x00123456);
    Ruler().show();
    EXPECT_EQ(Model().live.lineColour, FileColour(255));
    EXPECT_EQ(Model().live.backgroundColour, FileColour(65280));
    EXPECT_EQ(Model().live.fontColour, FileColour(16711680));
    EXPECT_FALSE(Model().live.transparent);
    EXPECT_EQ(LogoColour(Ruler().HorizontalLogo()), FileColour(65280));
    EXPECT_EQ(LogoColour(Ruler().VerticalLogo()), FileColour(65280));
    EXPECT_EQ(Pixel(1, 50), FileColour(65280)) << "the face in the loaded background";
}

TEST_F(CreationTest, UnusableSizesShowAUsableRulerAndAreSavedAsRead)
{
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
        const QByteArray sizes = QByteArray("[RulerSize]\r\n") + row.sizes + "\r\n";
        StartRuler(QStringLiteral("[Orientation]\r\nStartRuler=%1\r\n").arg(row.orientation).toLatin1() +
                   sizes);
        EXPECT_EQ(Ruler().size(), row.shown);
        // Shown on the monitor, and painted over the whole window.
        EXPECT_TRUE(QRect(0, 0, 1024, 768).intersects(Ruler().geometry()));
        const QImage face = PaintedOver(Qt::magenta);
        EXPECT_EQ(face.pixelColor(row.shown.width() - 1, row.shown.height() - 1), FileColour(8421440));
        // Home shows it at the same usable size.
        QTest::keyClick(&Ruler(), Qt::Key_Home);
        EXPECT_EQ(Ruler().size(), row.shown);
        ShutDown();
        EXPECT_TRUE(ReadIni().contains(sizes)) << ReadIni().toStdString();
    }
}

TEST(UsableSize, KeepsAUsableSizeAndBringsAnyOtherWithinTheLimits)
{
    for (const QSize size : {QSize(107, 30), QSize(1209, 1209), QSize(300, 90)})
        EXPECT_EQ(UsableSize(size, Orientation::Horizontal), size);
    for (const QSize size : {QSize(30, 150), QSize(1209, 1209), QSize(90, 300)})
        EXPECT_EQ(UsableSize(size, Orientation::Vertical), size);
    EXPECT_EQ(UsableSize(QSize(300, 90), Orientation::Vertical), QSize(300, 150));
    EXPECT_EQ(UsableSize(QSize(106, 29), Orientation::Horizontal), QSize(107, 30));
    EXPECT_EQ(UsableSize(QSize(1210, 1210), Orientation::Vertical), QSize(1209, 1209));
}

TEST_F(CreationTest, PositionsAtTheIntegerLimitsArePulledOntoTheScreenWithoutOverflow)
{
    // Without saved sizes both orientations take the 300 x 90 defaults, shown 300 x 150
    // when vertical.
    struct Row {
        int orientation;
        const char *reading;
        QPoint pulledIn;
    };
    // The pointer at the far corner of the integers, measured from the window's edge.
    const Row rows[] = {{1, "-2147483648 pixels", {1008, -74}}, {2, "2147483647 pixels", {1008, -134}}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.orientation);
        WriteIni(QStringLiteral("[Position]\r\nPositionX=2147483647\r\nPositionY=-2147483648\r\n"
                                "[Orientation]\r\nStartRuler=%1\r\n")
                     .arg(row.orientation)
                     .toLatin1());
        SetPointer({-2147483647 - 1, 2147483647});
        StartRuler();
        EXPECT_EQ(Ruler().geometry().topLeft(), row.pulledIn);
        Ruler().FollowPointer();
        ASSERT_TRUE(Ruler().ShownReadout());
        EXPECT_EQ(Ruler().ShownReadout()->position.text.toStdString(), row.reading);
        ShutDown();
        EXPECT_TRUE(ReadIni().startsWith(QStringLiteral("[Position]\r\nPositionX=%1\r\nPositionY=%2\r\n")
                                             .arg(row.pulledIn.x())
                                             .arg(row.pulledIn.y())
                                             .toLatin1()));
    }
}

TEST_F(CreationTest, TopByteOfAColourIsIgnoredForDrawingAndSavedAsRead)
{
    StartRuler("[ColorSettings]\r\nBackgroundcolor=$7F0000FF\r\n");
    EXPECT_EQ(Pixel(1, 50), QColor(255, 0, 0));
    EXPECT_EQ(LogoColour(Ruler().HorizontalLogo()), QColor(255, 0, 0));
    IniFile ini(IniPath());
    SaveColours(ini, Model());
    EXPECT_TRUE(ReadIni().contains("Backgroundcolor=2130706687\r\n"));
}

TEST_F(CreationTest, PlaceThatShowsNothingIsBroughtBackAndSavedOnlyByAWriter)
{
    const QByteArray saved("[Position]\r\nPositionX=-5000\r\nPositionY=100\r\n");
    StartRuler(saved);
    EXPECT_EQ(Ruler().geometry(), QRect(-284, 100, 300, 90));
    EXPECT_EQ(ReadIni(), saved);
    ShutDown();
    EXPECT_TRUE(ReadIni().startsWith("[Position]\r\nPositionX=-284\r\nPositionY=100\r\n"));
}

TEST_F(CreationTest, TheEndOfTheRunSavesTheSevenKeysInItsOrder)
{
    StartRuler("[Position]\r\nPositionX=12\r\nPositionY=-34\r\n");
    ShutDown();
    SavedState saved = kDefaultRulerState;
    saved.positionX = 12;
    saved.positionY = -34;
    EXPECT_EQ(ReadIni(), DestroyLayout(saved));
    EXPECT_TRUE(ErrorBoxLog().empty());
}

TEST_F(CreationTest, FailedSaveAtShutdownShowsTheErrorBoxAndShutdownGoesOn)
{
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Ruler.ini")));
    StartRuler();
    ShutDown();
    ASSERT_EQ(ErrorBoxLog().size(), 1u);
    EXPECT_EQ(ErrorBoxLog()[0].toStdString(),
              QStringLiteral("Unable to write to %1.").arg(IniPath()).toStdString());
}

} // namespace
