#include "core/HomePage.h"
#include "dialogs/AboutDialog.h"
#include "ruler/ReadoutText.h"
#include "ruler/RulerWindow.h"
#include "support/DialogLayoutChecks.h"
#include "support/RulerFixture.h"
#include "support/Spies.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

namespace {

class AboutTest : public RulerFixture
{
protected:
    AboutDialog *About() { return &App().About(); }
    // Opens the dialog with the menu's About item and acts as the user while it is
    // shown; a dialog the user left open is closed with its OK button.
    void OpenAbout(const std::function<void()> &user)
    {
        AboutDialog *about = About();
        WhenDialogShows([user, about](QWidget *) {
            user();
            if (about->isVisible())
                about->OkButton()->click();
        });
        Choose(Ruler().Menu()->AboutItem());
    }
};

TEST_F(AboutTest, EveryTextStandsClearAtEveryFontSizeAndTheLinkFollowsItsCaption)
{
    for (const int pixelSize : DialogFontSizes()) {
        SCOPED_TRACE(pixelSize);
        StartRuler();
        SetDialogFontSize(About(), pixelSize);
        OpenAbout([this] {
            const QList<QWidget *> parts = About()->Parts();
            ASSERT_EQ(parts.size(), 10);
            ExpectTextsAndControlsStandClear(About());
            const QWidget *caption = parts[6];
            EXPECT_EQ(About()->Link()->y(), caption->y()) << "the link follows its caption on one line";
            EXPECT_GT(About()->Link()->x(), caption->geometry().right());
            const auto *logo = qobject_cast<QLabel *>(parts[8]);
            ASSERT_TRUE(logo);
            EXPECT_EQ(logo->pixmap().size(), QSize(121, 214));
        });
        ShutDown();
    }
}

TEST_F(AboutTest, OnlyTheOkButtonClosesItAndTheReadoutKeepsRunning)
{
    StartRuler();
    OpenAbout([this] {
        QTest::keyClick(About(), Qt::Key_Escape);
        EXPECT_TRUE(About()->isVisible()) << "Esc does not close it";
        SetPointer({Ruler().x() + 123, 700});
        EXPECT_TRUE(QTest::qWaitFor([this] {
            return Ruler().ShownReadout() && Ruler().ShownReadout()->position.text ==
                                                 PositionText(123, Unit::Pixels, Orientation::Horizontal);
        })) << "the ruler's poll runs while the dialog is shown";
        About()->OkButton()->click();
        EXPECT_FALSE(About()->isVisible());
    });
    EXPECT_EQ(About()->result(), QDialog::Rejected);
}

TEST_F(AboutTest, CentredAtFirstAndWhereTheUserLeftItAfterwards)
{
    StartRuler();
    OpenAbout([this] {
        EXPECT_EQ(About()->frameGeometry().center(), About()->screen()->geometry().center());
        EXPECT_EQ(About()->size(), QSize(399, 316));
        About()->move(40, 50);
    });
    OpenAbout([this] { EXPECT_EQ(About()->pos(), QPoint(40, 50)); });
}

TEST_F(AboutTest, LinkOpensTheHomePageAndLeavesTheDialogOpen)
{
    StartRuler();
    BrowserSpy browser;
    OpenAbout([this, &browser] {
        QLabel *link = About()->Link();
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, link->height() / 2));
        EXPECT_TRUE(About()->isVisible());
        EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(kHomePage)});
        EXPECT_TRUE(link->text().endsWith(QLatin1String(".</a>")));
    });
    EXPECT_FALSE(kHomePage.endsWith(u'.'));
}

} // namespace
