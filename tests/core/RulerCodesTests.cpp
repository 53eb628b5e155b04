/*
 * Checks which integer codes count as orientations and units, and that a scale exists only when
 * both codes are known.
 */
#include "core/RulerCodes.h"

#include "core/ScaleUnit.h"

#include <gtest/gtest.h>

namespace {

TEST(RulerCodes, KnowTheTwoOrientationsAndTheThreeUnitsEachWithItsScale)
{
    // The range overshoots both sets, so 0 and 3 must fail as orientations, 2 and 6 as units.
    for (int code = -1; code <= 8; ++code) {
        EXPECT_EQ(isKnownOrientation(Orientation{code}), code == 1 || code == 2) << code;
        EXPECT_EQ(scaleUnitOf(Unit{code}).has_value(), code >= 3 && code <= 5) << code;
        for (int orientation = 0; orientation <= 3; ++orientation)
            EXPECT_EQ(hasScale(Orientation{orientation}, Unit{code}),
                      (orientation == 1 || orientation == 2) && code >= 3 && code <= 5)
                << orientation << ", " << code;
    }
}

} // namespace
