/*
 * Checks which integer codes count as an orientation (1 and 2) or a unit (3 to 5), and that
 * exactly the known units have a scale.
 */
#include "settings/RulerCodes.h"

#include "ruler/ScaleUnit.h"

#include <gtest/gtest.h>

namespace {

TEST(RulerCodes, KnowTheTwoOrientationsAndTheThreeUnitsEachWithItsScale)
{
    for (int code = -1; code <= 8; ++code) {
        EXPECT_EQ(IsKnownOrientation(TOrientation{code}), code == 1 || code == 2) << code;
        EXPECT_EQ(IsKnownUnit(TMeasureUnit{code}), code >= 3 && code <= 5) << code;
        EXPECT_EQ(ScaleUnitOf(TMeasureUnit{code}).has_value(), IsKnownUnit(TMeasureUnit{code})) << code;
    }
}

} // namespace
