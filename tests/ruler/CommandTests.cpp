#include "dialogs/UOptions.h"
#include "platform/Application.h"
#include "platform/Cursors.h"
#include "platform/Shell.h"
#include "ruler/URule.h"
#include "support/RulerFixture.h"
#include "support/TestLog.h"

#include <QDir>
#include <QTest>

namespace {

class CommandTest : public RulerFixture
{
protected:
    void Start(const QByteArray &ini)
    {
        WriteIni(ini);
        StartRuler();
    }
    // A press and release in the middle of the ruler, as opening the menu takes.
    void ClickRuler()
    {
        const QPoint middle(frmRuler->Width() / 2, frmRuler->Height() / 2);
        SetPointer(frmRuler->imRuler->mapToGlobal(middle));
        QTest::mousePress(frmRuler->imRuler, Qt::LeftButton, {}, middle);
        frmRuler->tmrMoveTimer();
        QTest::mouseRelease(frmRuler->imRuler, Qt::LeftButton, {}, QPoint(1, 1));
    }
};

TEST_F(CommandTest, OrientationRoundTripTradesWidthAndHeightAtTheSameCorner)
{
    Start("[Position]\nPositionX=200\nPositionY=100\n");
    ClickRuler();
    frmRuler->Vertical1Click();
    EXPECT_EQ(frmRuler->geometry(), QRect(200, 100, 90, 300));
    EXPECT_EQ(frmRuler->SizeW, 90);
    EXPECT_EQ(frmRuler->SizeH, 300);
    EXPECT_EQ(frmRuler->Orientation, 2);
    EXPECT_TRUE(frmRuler->Vertical1->isChecked());
    EXPECT_FALSE(frmRuler->Horisontal1->isChecked());
    EXPECT_TRUE(frmRuler->Panel3->isVisibleTo(frmRuler));
    EXPECT_FALSE(frmRuler->Panel1->isVisibleTo(frmRuler));
    EXPECT_TRUE(frmRuler->Tmrupdate->Enabled());
    EXPECT_EQ(RulerPicture().size(), QSize(90, 300));

    ClickRuler();
    frmRuler->Horisontal1Click();
    EXPECT_EQ(frmRuler->geometry(), QRect(200, 100, 300, 90));
    EXPECT_EQ(frmRuler->Orientation, 1);
}

TEST_F(CommandTest, OrientationBeforeAnyTickUsesTheWindowsOwnSize)
{
    Start("[Position]\nPositionX=200\nPositionY=100\n");
    frmRuler->Vertical1Click();
    EXPECT_EQ(frmRuler->geometry(), QRect(200, 100, 90, 300));
}

TEST_F(CommandTest, SameOrientationChangesNoSizeButReloadsAndRedraws)
{
    Start("[Position]\nPositionX=-500\nPositionY=100\n");
    frmRuler->Horisontal1Click();
    EXPECT_EQ(frmRuler->geometry(), QRect(-284, 100, 300, 90)) << "clamped onto the screen";
    EXPECT_TRUE(frmRuler->Horisontal1->isChecked());
    EXPECT_TRUE(frmRuler->Tmrupdate->Enabled());
}

TEST_F(CommandTest, UnitCommandsMoveTheCheckMarkAndRedrawOnce)
{
    Start("");
    struct Step {
        void (TfrmRuler::*command)();
        int unit;
    };
    for (const Step step : {Step{&TfrmRuler::MM2Click, 4}, Step{&TfrmRuler::Inches1Click, 5},
                            Step{&TfrmRuler::Inches1Click, 5}, Step{&TfrmRuler::MM1Click, 3}}) {
        frmRuler->Tmrupdate->SetEnabled(false);
        (frmRuler->*step.command)();
        EXPECT_EQ(frmRuler->MeasureUnit, step.unit);
        EXPECT_EQ(frmRuler->MM1->isChecked(), step.unit == 3);
        EXPECT_EQ(frmRuler->MM2->isChecked(), step.unit == 4);
        EXPECT_EQ(frmRuler->Inches1->isChecked(), step.unit == 5);
        EXPECT_TRUE(frmRuler->Tmrupdate->Enabled());
    }
}

TEST_F(CommandTest, HomeCentresAtTheSavedSizeUnclamped)
{
    Start("[Position]\nPositionX=-900\nPositionY=100\n[RulerSize]\nsizew=700\n");
    QTest::keyRelease(frmRuler, Qt::Key_Home);
    EXPECT_EQ(frmRuler->geometry(), QRect(262, 314, 700, 90));
    EXPECT_EQ(frmRuler->PositionX, 262);
    EXPECT_EQ(frmRuler->DragMode, 2);
}

TEST_F(CommandTest, AlwaysOnTopTwiceGivesBackTheFirstStateAndReshowsTheRuler)
{
    Start("");
    frmOptions->Shape1->SetBrushColor(0x00123456);
    frmRuler->Alwaysontop1Click();
    EXPECT_EQ(frmRuler->OnTop, 0);
    EXPECT_FALSE(frmRuler->Alwaysontop1->isChecked());
    EXPECT_EQ(frmRuler->FormStyle(), TFormStyle::fsNormal);
    EXPECT_TRUE(frmRuler->isVisible());
    EXPECT_EQ(frmOptions->Shape1->BrushColor(), frmRuler->LineColor) << "the show handler ran again";
    frmRuler->Alwaysontop1Click();
    EXPECT_EQ(frmRuler->OnTop, 1);
    EXPECT_EQ(frmRuler->FormStyle(), TFormStyle::fsStayOnTop);
}

TEST_F(CommandTest, ExitSavesTwiceInTheExitLayout)
{
    Start("");
    QDir().remove(IniPath());
    frmRuler->Quit1Click();
    EXPECT_FALSE(frmRuler->isVisible());
    const QByteArray exitLayout =
        "[Position]\r\nPositionX=437\r\nPositionY=354\r\n[Ontop]\r\nOntop=1\r\n"
        "[Orientation]\r\nStartRuler=1\r\nStartMes=3\r\n[RulerSize]\r\nsizew=300\r\n"
        "sizeh=90\r\n";
    EXPECT_EQ(ReadIni(), exitLayout);
    ShutDown();
    EXPECT_EQ(ReadIni(), exitLayout);
}

TEST_F(CommandTest, EscClosesAndOnlyTheDestroyHandlerSaves)
{
    Start("");
    QDir().remove(IniPath());
    QTest::keyRelease(frmRuler, Qt::Key_Escape);
    EXPECT_FALSE(frmRuler->isVisible());
    EXPECT_FALSE(QFile::exists(IniPath()));
    ShutDown();
    EXPECT_TRUE(ReadIni().startsWith("[Position]\r\nPositionX=437\r\nPositionY=354\r\n[Orientation]\r\n"));
}

TEST_F(CommandTest, ExitWhoseSaveFailsKeepsTheRulerOpen)
{
    Start("");
    QDir().remove(IniPath());
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Ruler.ini")));
    Application->Guard([] { frmRuler->Quit1Click(); });
    EXPECT_TRUE(frmRuler->isVisible());
    ASSERT_EQ(ErrorBoxLog().size(), 1u);
    EXPECT_EQ(ErrorBoxLog()[0], QStringLiteral("Unable to write to %1.").arg(IniPath()));
}

TEST(Shell, OnlyWebAddressesReachTheDesktop)
{
    EXPECT_TRUE(IsWebAddress(QStringLiteral("https://www.lintro.example/")));
    EXPECT_TRUE(IsWebAddress(QStringLiteral("http://lintro.example/ruler?x=1")));
    for (const char *address : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "https://",
                                "ftp://lintro.example/", "-e rm", ""})
        EXPECT_FALSE(IsWebAddress(QString::fromLatin1(address))) << address;
}

} // namespace
