#include "platform/Image.h"

#include <QBackingStore>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr TColor kWhite = 0x00FFFFFF;
constexpr TColor kRed = 0x000000FF;
constexpr TColor kBlue = 0x00FF0000;

// A 40 x 30 image at (10, 5) in a window of its own, not yet shown.
class ImageTest : public ::testing::Test
{
protected:
    ImageTest()
    {
        window_.resize(70, 50);
        image_.setGeometry(10, 5, 40, 30);
        image_.SetBitmapSize(40, 30);
    }

    void Fill(TColor colour, QRect rect)
    {
        image_.Canvas().SetBrushColor(colour);
        image_.Canvas().FillRect(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1);
    }

    void ShowWindow()
    {
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        QCoreApplication::processEvents();
    }

    // What the window shows: the pixels of its backing store.
    const QImage &Window() { return *static_cast<const QImage *>(image_.backingStore()->paintDevice()); }

    // What the window shows where the image stands.
    QImage Shown() { return Window().copy(image_.geometry()).convertToFormat(QImage::Format_RGB32); }

    QWidget window_;
    TImage image_{&window_};
};

TEST_F(ImageTest, DrawingAtOnceIsShownBeforeTheEventLoopRunsAndWaitsForAWindow)
{
    Fill(kWhite, QRect(0, 0, 40, 30));
    image_.DrawAtOnce([&] { Fill(kBlue, QRect(2, 2, 6, 6)); });
    ShowWindow();
    EXPECT_EQ(Shown(), image_.Bitmap()) << "drawn before the window was shown";

    image_.DrawAtOnce([&] { Fill(kRed, QRect(5, 5, 30, 12)); });
    EXPECT_EQ(Shown().pixelColor(20, 10), ToQColor(kRed));
    EXPECT_EQ(Shown(), image_.Bitmap());
    QCoreApplication::processEvents();
    EXPECT_EQ(Shown(), image_.Bitmap()) << "a later repaint showed something else";
}

TEST_F(ImageTest, DrawingAtOnceLeavesTheWidgetsAboveItShowing)
{
    // A panel over the image's top-left corner, as the ruler's logo stands over its face.
    QWidget panel(&window_);
    panel.setGeometry(5, 0, 20, 15);
    panel.setAutoFillBackground(true);
    panel.setPalette(QPalette(Qt::green));
    ShowWindow();

    image_.DrawAtOnce([&] { Fill(kRed, QRect(0, 0, 40, 30)); });
    QCoreApplication::processEvents();
    EXPECT_EQ(Window().pixelColor(12, 7), QColor(Qt::green)) << "the panel was painted over";
    EXPECT_EQ(Window().pixelColor(40, 25), ToQColor(kRed));
}

} // namespace
