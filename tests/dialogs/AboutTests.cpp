/*
 * Drives the About dialog through the ruler's menu as a user would and checks its layout, closing,
 * position and link. Each test starts the ruler, then passes its actions to a helper that runs
 * them while the dialog is on show. Checks placed after that call therefore see the dialog closed.
 */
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

// Adds to the ruler fixture the steps that open the dialog, act in it and make sure it closes
// again.
class AboutTest : public RulerFixture
{
protected:
    AboutDialog *aboutDialog() { return &app().aboutDialog(); }
    // Opens the dialog with the menu's About item and acts as the user while it is
    // shown; a dialog the user left open is closed with its OK button.
    void openAbout(const std::function<void()> &user)
    {
        // The handler is set up before the menu item is chosen, because the user's actions must
        // run while the dialog is shown.
        AboutDialog *about = aboutDialog();
        whenDialogShows([user, about](QWidget *) {
            user();
            if (about->isVisible())
                about->okButton()->click();
        });
        choose(ruler().menu()->aboutItem());
    }
};

TEST_F(AboutTest, EveryTextStandsClearAtEveryFontSizeAndTheLinkFollowsItsCaption)
{
    for (const int pixelSize : dialogFontSizes()) {
        SCOPED_TRACE(pixelSize);
        startRuler();
        setDialogFontSize(aboutDialog(), pixelSize);
        openAbout([this] {
            const QList<QWidget *> parts = aboutDialog()->parts();
            // The indexes below rely on this count. A failed ASSERT leaves only the lambda, and
            // openAbout() still closes the dialog.
            ASSERT_EQ(parts.size(), 10);
            expectTextsAndControlsStandClear(aboutDialog());
            const QWidget *caption = parts[6];
            EXPECT_EQ(aboutDialog()->link()->y(), caption->y()) << "the link follows its caption on one line";
            // QRect::right() is the last column inside the caption, so a link starting one pixel
            // further already passes.
            EXPECT_GT(aboutDialog()->link()->x(), caption->geometry().right());
            const auto *logo = qobject_cast<QLabel *>(parts[8]);
            ASSERT_TRUE(logo);
            EXPECT_EQ(logo->pixmap().size(), QSize(121, 214));
        });
        shutDown();
    }
}

TEST_F(AboutTest, OnlyTheOkButtonClosesItAndTheReadoutKeepsRunning)
{
    startRuler();
    openAbout([this] {
        QTest::keyClick(aboutDialog(), Qt::Key_Escape);
        EXPECT_TRUE(aboutDialog()->isVisible()) << "Esc does not close it";
        setPointer({ruler().x() + 123, 700});
        // Waiting runs the event loop, which lets the poll's timer fire; the readout is tested for
        // null before its text is read.
        EXPECT_TRUE(QTest::qWaitFor([this] {
            return ruler().shownReadout() &&
                   ruler().shownReadout()->position.text ==
                       positionText(123, Unit::Pixels, Orientation::Horizontal, false);
        })) << "the ruler's poll runs while the dialog is shown";
        aboutDialog()->okButton()->click();
        EXPECT_FALSE(aboutDialog()->isVisible());
    });
    // The OK button of this dialog ends it with Rejected, so callers cannot read the result as a
    // confirmation.
    EXPECT_EQ(aboutDialog()->result(), QDialog::Rejected);
}

TEST_F(AboutTest, CentredAtFirstAndWhereTheUserLeftItAfterwards)
{
    startRuler();
    openAbout([this] {
        EXPECT_EQ(aboutDialog()->frameGeometry().center(), aboutDialog()->screen()->geometry().center());
        EXPECT_EQ(aboutDialog()->size(), QSize(399, 316));
        aboutDialog()->move(40, 50);
    });
    // The first opening ended with OK after the move, so the position has to outlast a close.
    openAbout([this] { EXPECT_EQ(aboutDialog()->pos(), QPoint(40, 50)); });
}

TEST_F(AboutTest, LinkOpensTheHomePageAndLeavesTheDialogOpen)
{
    startRuler();
    // The spy must exist before the click, as it collects the addresses that would go to the
    // browser.
    BrowserSpy browser;
    openAbout([this, &browser] {
        QLabel *link = aboutDialog()->link();
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, link->height() / 2));
        EXPECT_TRUE(aboutDialog()->isVisible());
        EXPECT_EQ(browser.opened, QList<QUrl>{QUrl(kHomePage)});
        // The full stop that ends the sentence is inside the link's text, while the address opened
        // must not contain it.
        EXPECT_TRUE(link->text().endsWith(QLatin1String(".</a>")));
    });
    EXPECT_FALSE(kHomePage.endsWith(u'.'));
}

} // namespace
