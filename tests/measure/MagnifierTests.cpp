#include "measure/Magnifier.h"

#include <gtest/gtest.h>

namespace {

// The lens stands 24 pixels below and right of the pointer, and moves to the other side
// of it along each edge where the monitor runs out; it never leaves the monitor.
TEST(Magnifier, TheLensStandsBesideThePointerAndOnTheOtherSideNearAnEdge)
{
    struct Case {
        QPoint pointer;
        QRect monitor;
        QPoint expected;
    };
    const QRect first(0, 0, 1024, 768);
    const QRect second(1024, -100, 800, 600);
    const Case cases[] = {
        {{300, 200}, first, {324, 224}},
        {{832, 200}, first, {856, 224}}, // the last place with room on the right
        {{833, 200}, first, {641, 224}},
        {{300, 556}, first, {324, 580}},
        {{300, 557}, first, {324, 345}},
        {{1023, 767}, first, {831, 555}},
        {{0, 0}, first, {24, 24}},
        {{1030, -95}, second, {1054, -71}},
        {{1823, 499}, second, {1631, 287}},
        {{10, 10}, QRect(0, 0, 150, 150), {0, 0}}, // no room either side: kept on the monitor
    };
    for (const Case &c : cases)
        EXPECT_EQ(lensPlace(c.pointer, c.monitor), QRect(c.expected, QSize(168, 188)))
            << c.pointer.x() << ", " << c.pointer.y();
}

TEST(Magnifier, ShowsTheTwentyOnePixelsAroundThePointer)
{
    EXPECT_EQ(lensPixelsAround({100, 50}), QRect(90, 40, 21, 21));
}

TEST(Magnifier, TheCaptionNamesTheMiddlePixelOrSaysThePixelsCannotBeRead)
{
    QImage pixels(21, 21, QImage::Format_RGB32);
    pixels.fill(Qt::white);
    pixels.setPixel(10, 10, qRgb(0x12, 0xAB, 0xF0));
    EXPECT_EQ(lensCaption(pixels).toStdString(), "#12ABF0");
    EXPECT_EQ(lensCaption(QImage()).toStdString(), "unreadable");
}

} // namespace
