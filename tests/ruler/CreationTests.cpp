#include "dialogs/OptionsDialog.h"
#include "platform/Cursors.h"
#include "ruler/URule.h"
#include "support/IniLayouts.h"
#include "support/RulerFixture.h"
#include "support/TestLog.h"

#include <QFile>

namespace {

class CreationTest : public RulerFixture
{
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
            QStringLiteral("[Orientation]\nStartRuler=%1\nStartMes=%2\n[RulerSize]\nsizew=60\nsizeh=400\n"
                           "[Position]\nPositionX=-20\nPositionY=700\n")
                .arg(c.orientation)
                .arg(c.unit)
                .toLatin1());
        CreateForms();
        EXPECT_EQ(frmRuler->geometry(), QRect(-20, 700, 60, 400));
        EXPECT_EQ(frmRuler->imRuler->Bitmap().size(), QSize(60, 400));
        EXPECT_EQ(frmRuler->Panel1->isVisibleTo(frmRuler), c.horizontalLogo);
        EXPECT_EQ(frmRuler->Panel3->isVisibleTo(frmRuler), !c.horizontalLogo);
        for (QAction *item : frmRuler->Menu->actions()) {
            if (item->isCheckable() && item != frmRuler->Menu->AlwaysOnTopItem()) {
                EXPECT_EQ(item->isChecked(),
                          item == frmRuler->Menu->OrientationItem(TOrientation{c.orientation}) ||
                              item == frmRuler->Menu->UnitItem(TMeasureUnit{c.unit}))
                    << item->text().toStdString();
            }
        }
        EXPECT_EQ(CursorPicture(frmRuler->LineCursor()), CursorPicture(*LoadCursorResource(c.cursor)));
        ShutDown();
    }
}

TEST_F(CreationTest, APairOutsideTheSixKeepsTheLayoutAndDrawsOnlyTheBackground)
{
    WriteIni("[Orientation]\r\nStartRuler=3\r\n");
    StartRuler();
    EXPECT_EQ(frmRuler->geometry(), QRect(294, 198, 278, 158));
    EXPECT_TRUE(frmRuler->Panel1->isVisible());
    EXPECT_TRUE(frmRuler->Panel3->isVisible());
    EXPECT_TRUE(frmRuler->Menu->OrientationItem(TOrientation::Horizontal)->isChecked());
    EXPECT_TRUE(frmRuler->Menu->UnitItem(TMeasureUnit::Pixels)->isChecked());
    EXPECT_EQ(frmRuler->LineCursor().shape(), Qt::ArrowCursor) << "no line cursor loaded";
    EXPECT_EQ(RulerPicture().size(), QSize(300, 90));
    const QImage face = RulerPicture();
    for (int x = 0; x < frmRuler->Width(); ++x)
        ASSERT_EQ(face.pixelColor(x, 0), Colour(8421440)) << x;
    ShutDown();
    EXPECT_TRUE(ReadIni().contains("StartRuler=3\r\n"));
}

TEST_F(CreationTest, DefaultRulerOnA1024By768Screen)
{
    StartRuler();
    EXPECT_EQ(frmRuler->geometry(), QRect(437, 354, 300, 90));
    EXPECT_TRUE(frmRuler->Menu->OrientationItem(TOrientation::Horizontal)->isChecked());
    EXPECT_TRUE(frmRuler->Menu->UnitItem(TMeasureUnit::Pixels)->isChecked());
    EXPECT_TRUE(frmRuler->Menu->AlwaysOnTopItem()->isChecked());
    EXPECT_EQ(frmRuler->FormStyle(), TFormStyle::fsStayOnTop);
    EXPECT_TRUE(frmRuler->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(frmRuler->Panel1->Color(), 8421440);
    EXPECT_EQ(frmRuler->Panel3->Color(), 8421440);
    EXPECT_EQ(Pixel(1, 1), Colour(8421440));
    EXPECT_EQ(CursorPicture(frmRuler->LineCursor()), CursorPicture(*LoadCursorResource("vertline")));
    EXPECT_FALSE(QFile::exists(IniPath())) << "starting saves nothing";
}

TEST_F(CreationTest, OntopOtherThanOneStacksNormallyAndIsSavedUnchanged)
{
    for (const int onTop : {0, 2}) {
        StartRuler(QStringLiteral("[Ontop]\r\nOntop=%1\r\n").arg(onTop).toLatin1());
        EXPECT_FALSE(frmRuler->Menu->AlwaysOnTopItem()->isChecked());
        EXPECT_EQ(frmRuler->FormStyle(), TFormStyle::fsNormal);
        ShutDown();
        EXPECT_TRUE(ReadIni().contains(QStringLiteral("[Ontop]\r\nOntop=%1\r\n").arg(onTop).toLatin1()));
    }
}

TEST_F(CreationTest, VerticalRulerWithoutSizesTakesTheHorizontalDefaults)
{
    StartRuler("[Orientation]\r\nStartRuler=2\r\n");
    EXPECT_EQ(frmRuler->geometry().size(), QSize(300, 90));
    EXPECT_TRUE(frmRuler->Menu->OrientationItem(TOrientation::Vertical)->isChecked());
}

TEST_F(CreationTest, ShowHandlerPutsTheLoadedColoursLive)
{
    WriteIni("[ColorSettings]\r\nlinecolor=255\r\nBackgroundcolor=65280\r\nfontcolor=16711680\r\nTransparent="
             "0\r\n");
    CreateForms();
    frmRuler->LiveColours.Transparent = true;
    frmRuler->show();
    EXPECT_EQ(frmRuler->LiveColours.LineColor, 255);
    EXPECT_EQ(frmRuler->LiveColours.BackgroundColor, 65280);
    EXPECT_EQ(frmRuler->LiveColours.FontColor, 16711680);
    EXPECT_FALSE(frmRuler->LiveColours.Transparent);
    EXPECT_EQ(frmRuler->Panel1->Color(), 65280);
}

TEST_F(CreationTest, UnusableSizesAreBoundedForTheWindowButSavedAsRead)
{
    StartRuler("[RulerSize]\r\nsizew=0\r\nsizeh=2000000000\r\n");
    EXPECT_EQ(frmRuler->Width(), 1);
    EXPECT_EQ(frmRuler->Height(), kSideFloor);
    EXPECT_EQ(RulerPicture().size(), QSize(1, kSideFloor));
    ShutDown();
    EXPECT_TRUE(ReadIni().contains("[RulerSize]\r\nsizew=0\r\nsizeh=2000000000\r\n"));
}

TEST_F(CreationTest, PositionsAtTheIntegerLimitsArePulledOntoTheScreenWithoutOverflow)
{
    // Without saved sizes both orientations take the 300 x 90 defaults.
    const QPoint pulledIn(1008, -74);
    for (const int orientation : {1, 2}) {
        WriteIni(QStringLiteral("[Position]\r\nPositionX=2147483647\r\nPositionY=-2147483648\r\n"
                                "[Orientation]\r\nStartRuler=%1\r\n")
                     .arg(orientation)
                     .toLatin1());
        SetPointer({-2147483647 - 1, 2147483647});
        StartRuler();
        EXPECT_EQ(frmRuler->geometry().topLeft(), pulledIn);
        // The readout measures a pointer at the integer limits from the window's edge.
        frmRuler->tmrPosTimer();
        ShutDown();
        EXPECT_TRUE(ReadIni().startsWith(QStringLiteral("[Position]\r\nPositionX=%1\r\nPositionY=%2\r\n")
                                             .arg(pulledIn.x())
                                             .arg(pulledIn.y())
                                             .toLatin1()))
            << orientation;
    }
}

TEST_F(CreationTest, TopByteOfAColourIsIgnoredForDrawingAndSavedAsRead)
{
    StartRuler("[ColorSettings]\r\nBackgroundcolor=$7F0000FF\r\n");
    EXPECT_EQ(Pixel(1, 50), QColor(255, 0, 0));
    EXPECT_EQ(frmRuler->BackgroundColor, 0x7F0000FF);
}

TEST_F(CreationTest, PlaceThatShowsNothingIsBroughtBackAndSavedOnlyByAWriter)
{
    const QByteArray saved("[Position]\r\nPositionX=-5000\r\nPositionY=100\r\n");
    StartRuler(saved);
    EXPECT_EQ(frmRuler->geometry(), QRect(-284, 100, 300, 90));
    EXPECT_EQ(ReadIni(), saved);
    ShutDown();
    EXPECT_TRUE(ReadIni().startsWith("[Position]\r\nPositionX=-284\r\nPositionY=100\r\n"));
}

TEST_F(CreationTest, DestroyHandlerSavesTheSevenKeysInItsOrder)
{
    StartRuler("[Position]\r\nPositionX=12\r\nPositionY=-34\r\n");
    ShutDown();
    TRulerState saved = kDefaultRulerState;
    saved.PositionX = 12;
    saved.PositionY = -34;
    EXPECT_EQ(ReadIni(), DestroyLayout(saved));
    EXPECT_TRUE(ErrorBoxLog().empty());
}

TEST_F(CreationTest, FailedSaveAtShutdownShowsTheErrorBoxAndShutdownGoesOn)
{
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Ruler.ini")));
    StartRuler();
    ShutDown();
    ASSERT_EQ(ErrorBoxLog().size(), 1u);
    EXPECT_EQ(ErrorBoxLog()[0], QStringLiteral("Unable to write to %1.").arg(IniPath()));
}

} // namespace
