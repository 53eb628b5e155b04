#include "measure/Measurement.h"

#include <gtest/gtest.h>

namespace {

TEST(MeasurementText, GivesAbsoluteSidesAndTheStraightDistanceInEachUnitRoundedToEven)
{
    struct Case {
        QPoint from;
        QPoint to;
        int unit;
        const char *text;
    };
    const Case cases[] = {
        {{0, 0}, {120, 45}, 3, "120 × 45 pixels (128.2 pixels)"},
        {{120, 45}, {0, 0}, 3, "120 × 45 pixels (128.2 pixels)"},
        {{500, 300}, {380, 345}, 3, "120 × 45 pixels (128.2 pixels)"},
        {{-100, -50}, {20, -5}, 3, "120 × 45 pixels (128.2 pixels)"},
        {{0, 0}, {3, 4}, 3, "3 × 4 pixels (5.0 pixels)"},
        {{7, 7}, {7, 7}, 3, "0 × 0 pixels (0.0 pixels)"},
        {{0, 0}, {120, 45}, 4, "30.0 × 11.2 mm (32.0 mm)"},
        {{0, 7}, {0, 0}, 4, "0.0 × 1.8 mm (1.8 mm)"},
        {{0, 0}, {1, 0}, 4, "0.2 × 0.0 mm (0.2 mm)"},
        {{7, 7}, {7, 7}, 4, "0.0 × 0.0 mm (0.0 mm)"},
        {{0, 0}, {300, -400}, 5, "3.0 × 4.0 inches (5.0 inches)"},
        {{0, 0}, {15, 5}, 5, "0.2 × 0.0 inches (0.2 inches)"},
        {{-25, 0}, {10, 35}, 5, "0.4 × 0.4 inches (0.5 inches)"},
        {{0, 0}, {120, 45}, 9, "120 × 45 (128.2)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(measurementText(c.from, c.to, Unit{c.unit}).toStdString(), c.text)
            << "from " << c.from.x() << "," << c.from.y() << " to " << c.to.x() << "," << c.to.y() << " unit "
            << c.unit;
}

TEST(LengthText, CountsWholePixelsAndTenthsOfMillimetresAndInches)
{
    EXPECT_EQ(lengthText(120, Unit{3}).toStdString(), "120 pixels");
    EXPECT_EQ(lengthText(120, Unit{4}).toStdString(), "30.0 mm");
    EXPECT_EQ(lengthText(45, Unit{5}).toStdString(), "0.4 inches") << "halves to the even tenth";
    EXPECT_EQ(lengthText(7, Unit{9}).toStdString(), "7");
}

// A grey box of 20 x 10 at (5, 4) in white, one of its pixels 4 levels off in each
// channel, another 5 levels off in red alone.
QImage boxPicture()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 4; y < 14; ++y)
        for (int x = 5; x < 25; ++x)
            picture.setPixel(x, y, qRgb(100, 110, 120));
    picture.setPixel(6, 9, qRgb(104, 106, 124));  // alike: within 4 levels
    picture.setPixel(15, 6, qRgb(105, 110, 120)); // not alike: 5 levels of red off
    return picture;
}

TEST(UniformSpan, RunsAcrossAndDownToTheFirstPixelThatDiffersByMoreThanAFewLevels)
{
    const QImage picture = boxPicture();
    struct Case {
        QPoint at;
        QRect span;
    };
    const Case cases[] = {
        {{10, 9}, QRect(5, 4, 20, 10)},  // the whole box, through the pixel 4 levels off
        {{6, 9}, QRect(5, 4, 20, 10)},   // from the pixel 4 levels off, against its own colour
        {{15, 9}, QRect(5, 7, 20, 7)},   // the pixel 5 levels off ends the run up
        {{15, 6}, QRect(15, 6, 1, 1)},   // that pixel stands alone
        {{30, 9}, QRect(25, 0, 15, 30)}, // the white around runs to the picture's edges
        {{10, 0}, QRect(0, 0, 40, 4)},
        {{40, 9}, QRect()}, // outside the picture
        {{-1, 0}, QRect()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(uniformSpan(picture, c.at), c.span) << "at " << c.at.x() << ", " << c.at.y();
    EXPECT_EQ(uniformSpan(QImage(), {0, 0}), QRect()) << "a screen that could not be read";
}

} // namespace
