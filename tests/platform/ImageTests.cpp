#include "platform/Image.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr TColor kWhite = 0x00FFFFFF;
constexpr TColor kRed = 0x000000FF;
constexpr TColor kBlue = 0x00FF0000;

// What the window shows where the image stands: the pixels of its backing store.
QImage Shown(TImage &image)
{
    const auto *window = static_cast<const QImage *>(image.backingStore()->paintDevice());
    const QRect place(image.mapTo(image.window(), QPoint()), image.size());
    return window->copy(place).convertToFormat(QImage::Format_RGB32);
}

TEST(ImageTest, DrawingAtOnceIsShownBeforeTheEventLoopRunsAndWaitsForAWindow)
{
    QWidget window;
    window.resize(70, 50);
    TImage image(&window);
    image.setGeometry(10, 5, 40, 30);
    image.SetBitmapSize(40, 30);
    TCanvas &canvas = image.Canvas();
    const auto fill = [&canvas](TColor colour, QRect rect) {
        canvas.SetBrushColor(colour);
        canvas.FillRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    };
    fill(kWhite, QRect(0, 0, 40, 30));
    image.DrawAtOnce([&] { fill(kBlue, QRect(2, 2, 6, 6)); });

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(image), image.Bitmap()) << "drawn before the window was shown";

    image.DrawAtOnce([&] { fill(kRed, QRect(5, 5, 30, 12)); });
    EXPECT_EQ(Shown(image).pixelColor(20, 10), ToQColor(kRed));
    EXPECT_EQ(Shown(image), image.Bitmap());
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(image), image.Bitmap()) << "a later repaint showed something else";
}

TEST(ImageTest, DrawingAtOnceLeavesTheWidgetsAboveItShowing)
{
    QWidget window;
    window.resize(70, 50);
    TImage image(&window);
    image.setGeometry(10, 5, 40, 30);
    image.SetBitmapSize(40, 30);
    // A panel over the image's top-left corner, as the ruler's logo stands over its face.
    QWidget panel(&window);
    panel.setGeometry(5, 0, 20, 15);
    panel.setAutoFillBackground(true);
    panel.setPalette(QPalette(Qt::green));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    TCanvas &canvas = image.Canvas();
    image.DrawAtOnce([&] {
        canvas.SetBrushColor(kRed);
        canvas.FillRect(0, 0, 40, 30);
    });
    QCoreApplication::processEvents();
    const auto *shown = static_cast<const QImage *>(image.backingStore()->paintDevice());
    EXPECT_EQ(shown->pixelColor(12, 7), QColor(Qt::green)) << "the panel was painted over";
    EXPECT_EQ(shown->pixelColor(40, 25), ToQColor(kRed));
}

} // namespace
