#include "dialogs/UAbout.h"
#include "ruler/HomePage.h"
#include "ruler/URule.h"
#include "support/RulerFixture.h"

#include <QDesktopServices>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// Stands in for the desktop's browser: records the addresses it is asked to open.
class BrowserSpy : public QObject
{
    Q_OBJECT
public:
    BrowserSpy()
    {
        for (const char *scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    ~BrowserSpy() override
    {
        for (const char *scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;

public slots:
    void Open(const QUrl &url) { opened.append(url); }
};

class AboutTest : public RulerFixture
{
protected:
    // Opens the dialog with the ruler's About command and acts as the user while it is
    // shown; a dialog the user left open is closed with its OK button.
    static void OpenAbout(const std::function<void()> &user)
    {
        QTimer::singleShot(0, frmAbout, [user] {
            user();
            if (frmAbout->isVisible())
                frmAbout->SpeedButton1->click();
        });
        frmRuler->ShowAbout();
    }
};

TEST_F(AboutTest, EveryTextFitsTheDialogWithoutOverlapping)
{
    StartRuler();
    OpenAbout([] {
        const QList<QWidget *> parts = {frmAbout->Label1,      frmAbout->Label2,  frmAbout->Label3,
                                        frmAbout->Label4,      frmAbout->Label9,  frmAbout->Label10,
                                        frmAbout->Label11,     frmAbout->Label12, frmAbout->Image1,
                                        frmAbout->SpeedButton1};
        for (int i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(frmAbout->Panel1->rect().contains(parts[i]->geometry())) << "part " << i;
            for (int j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
                    << "parts " << i << ", " << j;
        }
        EXPECT_EQ(frmAbout->Label12->y(), frmAbout->Label11->y())
            << "the link follows its caption on one line";
        EXPECT_EQ(frmAbout->Image1->pixmap().size(), QSize(121, 214));
    });
}

TEST_F(AboutTest, OnlyTheOkButtonClosesItAndTheReadoutKeepsRunning)
{
    StartRuler();
    OpenAbout([this] {
        QTest::keyClick(frmAbout, Qt::Key_Escape);
        EXPECT_TRUE(frmAbout->isVisible()) << "Esc does not close it";
        SetPointer({321, 700});
        QTest::qWait(100);
        EXPECT_EQ(frmRuler->LastCursorX, 321) << "the ruler's poll runs while the dialog is shown";
        frmAbout->SpeedButton1->click();
        EXPECT_FALSE(frmAbout->isVisible());
    });
    EXPECT_EQ(frmAbout->ModalResult, mrCancel);
}

TEST_F(AboutTest, LinkOpensTheHomePageAndLeavesTheDialogOpen)
{
    StartRuler();
    BrowserSpy browser;
    OpenAbout([&browser] {
        QTest::mouseClick(frmAbout->Label12, Qt::LeftButton);
        EXPECT_TRUE(frmAbout->isVisible());
        EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(kHomePage)});
    });
    EXPECT_TRUE(frmAbout->Label12->text().endsWith(u'.'));
    EXPECT_FALSE(kHomePage.endsWith(u'.'));
}

} // namespace

#include "AboutTests.moc"
