/*
 * Tests for the values the drainage and soil records derive: the drain area from the drain size,
 * the soil's available water, and the rounding and range of the integer curve number.
 */
#include "model/Drainage.h"
#include "model/Soil.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace fluvo::model;

TEST(DrainageRecord, AreaUsesTheStoredConstant)
{
    Drainage drainage;
    EXPECT_DOUBLE_EQ(drainage.Area(), 0.0);
    drainage.setSize(0.5);
    // The area is 3.1459 times the square of half the size: 3.1459 × 0.25 × 0.25 = 0.19661875.
    EXPECT_NEAR(drainage.Area(), 0.19661875, 1e-12); // with pi it would be 0.19634954
    drainage.setSize(0.1);
    EXPECT_NEAR(drainage.Area(), 3.1459 * 0.05f * 0.05f, 1e-9); // from the single-precision size
    EXPECT_FALSE(drainage.Installed());
    EXPECT_FALSE(drainage.seepage());
}

TEST(SoilRecord, DerivedValuesAndConversions)
{
    Soil soil;
    EXPECT_FLOAT_EQ(soil.TAW(), 0.0f);
    EXPECT_FLOAT_EQ(soil.EAW(), 0.0f);

    soil.setFieldCapacity(0.3);
    soil.setPWP(0.12);
    soil.setLeachingEfficiency(0.8);
    EXPECT_FLOAT_EQ(soil.TAW(), 0.3f - 0.12f);
    EXPECT_FLOAT_EQ(soil.EAW(), (0.3f - 0.12f) * 0.8f);
    // The total available water is field capacity minus the wilting point, with no check on its
    // sign.
    soil.setFieldCapacity(0.1); // below the wilting point: negative, no error
    EXPECT_LT(soil.TAW(), 0.0f);

    // Curve numbers round half to even, so 7.5 becomes 8 and 6.5 becomes 6. A value that rounds
    // past 32767 throws and keeps the old number.
    soil.setCurveNumber(7.5);
    EXPECT_EQ(soil.CurveNumber(), 8);
    soil.setCurveNumber(6.5);
    EXPECT_EQ(soil.CurveNumber(), 6);
    EXPECT_THROW(soil.setCurveNumber(32767.5), std::overflow_error);
    EXPECT_EQ(soil.CurveNumber(), 6);
    soil.setK(0.1);
    EXPECT_EQ(soil.K(), 0.1f);
}
