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
        EXPECT_EQ(MeasurementText(c.from, c.to, TMeasureUnit{c.unit}).toStdString(), c.text)
            << "from " << c.from.x() << "," << c.from.y() << " to " << c.to.x() << "," << c.to.y() << " unit "
            << c.unit;
}

} // namespace
