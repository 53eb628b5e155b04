// Under XWayland measure mode's still picture comes through the desktop's screenshot
// portal (a fake one on a bus of the test's own): its pixels land on the X screen's, the
// window shows once it is taken, and a see-through window that gets none shows the live
// desktop as before.
#include "measure/DesktopPicture.h"
#include "measure/MeasureOverlay.h"
#include "support/FakePortal.h"
#include "support/RulerFixture.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <optional>

namespace {

const QColor kDesktop(90, 90, 90);
const QColor kBoxColour(200, 100, 50);
// On the X screen, 1024 x 768 device pixels, clear of the ruler.
const QRect kBox(300, 200, 200, 100);

// The desktop as the portal pictures it at `size`, the box scaled with it; its address.
QString writeDesktop(const QTemporaryDir &folder, QSize size)
{
    QImage desktop(size, QImage::Format_ARGB32);
    desktop.fill(kDesktop);
    const qreal scale = size.width() / 1024.0;
    QPainter(&desktop).fillRect(QRectF(QPointF(kBox.topLeft()) * scale, QSizeF(kBox.size()) * scale),
                                kBoxColour);
    const QString file = folder.filePath(QStringLiteral("desktop.png"));
    return desktop.save(file) ? QUrl::fromLocalFile(file).toString() : QString();
}

class PortalPictureTest : public RulerFixture
{
protected:
    void SetUp() override
    {
        if (!onPortalTestDesktop())
            GTEST_SKIP() << "needs a bus of its own and the XWAYLAND screens, as ctest runs it";
        RulerFixture::SetUp();
        ASSERT_TRUE(folder_.isValid());
    }
    void startPortal(const FakePortal::Answer &answer)
    {
        portal_ = std::make_unique<FakePortal>();
        portal_->answer = answer;
        ASSERT_TRUE(portal_->start());
    }
    bool pictureFileLeft() const { return QFile::exists(folder_.filePath(QStringLiteral("desktop.png"))); }

    QTemporaryDir folder_;
    std::unique_ptr<FakePortal> portal_;
};

// The portal's picture may be larger or smaller than the X screen, by its desktop's scale.
TEST_F(PortalPictureTest, ThePortalsPictureLandsOnTheXScreensDevicePixels)
{
    for (const QSize size : {QSize(1024, 768), QSize(2048, 1536), QSize(512, 384)}) {
        SCOPED_TRACE(size.width());
        startPortal({0u, writeDesktop(folder_, size)});
        std::optional<QImage> taken;
        DesktopPicture picture(QRect(0, 0, 1024, 768), [&taken](QImage shot) { taken = std::move(shot); });
        ASSERT_TRUE(QTest::qWaitFor([&taken] { return taken.has_value(); }));
        ASSERT_EQ(taken->size(), QSize(1024, 768));
        EXPECT_EQ(taken->format(), QImage::Format_RGB32);
        EXPECT_EQ(taken->devicePixelRatio(), 1);
        for (const QPoint &inside : {kBox.topLeft(), kBox.bottomRight(), kBox.center()})
            EXPECT_EQ(taken->pixelColor(inside), kBoxColour) << inside.x() << ", " << inside.y();
        for (const QPoint &outside : {kBox.topLeft() - QPoint(1, 0), kBox.topLeft() - QPoint(0, 1),
                                      kBox.bottomRight() + QPoint(1, 0), kBox.bottomRight() + QPoint(0, 1)})
            EXPECT_EQ(taken->pixelColor(outside), kDesktop) << outside.x() << ", " << outside.y();
        EXPECT_FALSE(pictureFileLeft());
    }
}

// M opens it over the portal's picture: asked while the window is not on the screen, so
// that the picture holds none of it, and shown once taken.
TEST_F(PortalPictureTest, MeasureModeShowsThePortalsPictureOnceTakenAndReadsIt)
{
    startRuler();
    startPortal({0u, writeDesktop(folder_, {1024, 768}), 300});
    std::optional<bool> shownWhenAsked;
    portal_->onAsked = [this, &shownWhenAsked] {
        shownWhenAsked = app().measure() && app().measure()->isVisible();
    };
    QTest::keyClick(&ruler(), Qt::Key_M);
    ASSERT_TRUE(app().measure());
    EXPECT_FALSE(app().measure()->isVisible()) << "not before the picture is taken";
    MeasureOverlay *overlay = shownMeasureMode();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(shownWhenAsked, std::optional(false));
    EXPECT_TRUE(overlay->showsStillPicture());
    const QPoint inBox = kBox.center();
    QTest::mouseMove(overlay, inBox);
    EXPECT_EQ(overlay->lensText().toStdString(), kBoxColour.name().toUpper().toStdString());
    QTest::mouseDClick(overlay, Qt::LeftButton, {}, inBox);
    QStringList spans;
    for (const PlacedText &label : overlay->marks().labels)
        spans.append(label.text);
    EXPECT_EQ(spans.join(u',').toStdString(), "200 pixels,100 pixels");
    EXPECT_FALSE(pictureFileLeft());
}

// Where a compositor lets the desktop show through, a window whose picture could not be
// taken shows the live desktop, whose pixels read as unreadable; a picture that came stays
// while the compositor goes on running.
TEST_F(PortalPictureTest, ASeeThroughWindowShowsThePictureOrWithoutOneTheLiveDesktop)
{
    startRuler();
    const struct {
        const char *what;
        std::optional<FakePortal::Answer> answer;
        bool still;
        QString lens;
    } cases[] = {
        {"a picture", FakePortal::Answer{0u, writeDesktop(folder_, {1024, 768})}, true,
         kBoxColour.name().toUpper()},
        {"refused", FakePortal::Answer{1u, {}}, false, QStringLiteral("unreadable")},
        {"no portal", std::nullopt, false, QStringLiteral("unreadable")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        portal_.reset();
        if (c.answer)
            startPortal(*c.answer);
        auto *overlay = new MeasureOverlay(&ruler(), model().live, model().unit, true);
        overlay->showMagnifier(true);
        overlay->open();
        ASSERT_TRUE(QTest::qWaitFor([overlay] { return overlay->isVisible(); }));
        EXPECT_EQ(overlay->showsStillPicture(), c.still);
        overlay->followCompositor(true);
        QTest::qWait(50);
        EXPECT_EQ(overlay->showsStillPicture(), c.still) << "after the compositor's poll";
        QTest::mouseMove(overlay, kBox.center());
        EXPECT_EQ(overlay->lensText().toStdString(), c.lens.toStdString());
        overlay->close();
    }
}

} // namespace
