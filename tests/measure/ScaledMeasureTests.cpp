// Measure mode on a desktop scaled 2x: ctest runs these as their own entries with
// QT_SCALE_FACTOR=2, where Qt's pixels are two device pixels wide.
#include "measure/MeasureOverlay.h"
#include "platform/GlobalCursor.h"
#include "ruler/RulerWindow.h"
#include "support/RulerFixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>

namespace {

class MeasureScaledTest : public RulerFixture
{
protected:
    void SetUp() override
    {
        if (desktopScale() != 2)
            GTEST_SKIP() << "needs QT_SCALE_FACTOR=2, as ctest runs it";
        RulerFixture::SetUp();
    }
};

// A box of 201 x 101 device pixels is 100.5 x 50.5 of Qt's pixels: its span counts the
// device pixels, in its labels and in what Ctrl+C copies.
TEST_F(MeasureScaledTest, ASpansCopiedTextCountsDevicePixels)
{
    startRuler();
    QImage board(400, 300, QImage::Format_RGB32);
    board.fill(Qt::white);
    QPainter(&board).fillRect(100, 80, 201, 101, QColor(100, 110, 120));
    board.setDevicePixelRatio(2);
    QLabel window;
    window.setWindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    window.setPixmap(QPixmap::fromImage(board));
    // Clear of the ruler, which stands lower down.
    window.setGeometry(10, 10, 200, 150);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    choose(ruler().menu()->measureItem());
    ASSERT_TRUE(shownMeasureMode());
    MeasureOverlay &overlay = *app().measure();

    // Inside the box: at device pixel (200, 120) of the board.
    QTest::mouseMove(&overlay, {110, 70});
    QTest::mouseDClick(&overlay, Qt::LeftButton, {}, {110, 70});
    QStringList lengths;
    for (const PlacedText &label : overlay.marks().labels)
        lengths.append(label.text);
    EXPECT_EQ(lengths.join(u',').toStdString(), "201 pixels,101 pixels");
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    QTest::keyClick(&overlay, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "201 × 101 pixels (224.9 pixels)");
}

} // namespace
