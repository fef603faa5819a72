/*
 * Tests computeProfileLayers, which turns water table W, drain depth Dd, impermeable depth P and
 * root depth R into five layers, each with a thickness T and a bottom depth D. A thickness of
 * exactly 0 marks a hidden layer. The parameterised cases cover drains, fallow, ponding, drainage
 * off, missing drains and a profile shallower than the top soil. Two plain tests cover
 * daysSincePlanting's wrap across the end of a year and cropAtStart's fallow result.
 */
#include "run/settings/ProfileLayers.h"

#include <gtest/gtest.h>

namespace fluvo::run {
namespace {

struct LayerCase
{
    const char* name;
    float W, Dd, P, R;
    // installed is the flag for whether drains are present, and it is passed to
    // computeProfileLayers after drainageOff.
    bool drainageOff, installed;
    // A true entry expects a nonzero thickness. D is compared only for these layers, so the zeros
    // in hidden positions are placeholders.
    std::array<bool, 5> shown;
    std::array<float, 5> D; //!< bottom depths of the layers shown
};

class ProfileLayersTest : public ::testing::TestWithParam<LayerCase>
{
};

TEST_P(ProfileLayersTest, DepthsAndHiddenLayers)
{
    const LayerCase& c = GetParam();
    ProfileInputs in;
    in.W = c.W;
    in.Dd = c.Dd;
    in.P = c.P;
    in.R = c.R;
    const ProfileLayers l = computeProfileLayers(in, c.drainageOff, c.installed);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // A hidden layer is recognised by a thickness of exactly 0.0f.
        EXPECT_EQ(l.T[i] != 0.0f, c.shown[i]);
        if (c.shown[i]) {
            EXPECT_NEAR(l.D[i], c.D[i], 1e-6);
            // A shown layer must also have a positive thickness, not just a nonzero one.
            EXPECT_GT(l.T[i], 0.0f);
        }
    }
}

// Each case is named from its name field. In "shallow", P = 0.1 lies above the usual 0.15 top-soil
// bottom, so the top soil ends at 0.1 and every other layer is hidden.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileLayersTest,
    ::testing::Values(LayerCase{"drains",
                                1.0f,
                                1.2f,
                                3.0f,
                                0.6f,
                                false,
                                true,
                                {true, true, true, true, true},
                                {0.15f, 0.6f, 1.0f, 1.2f, 3.0f}},
                      // Fallow: the unsaturated zone runs from the top soil to the water table.
                      LayerCase{"fallow",
                                1.0f,
                                1.2f,
                                3.0f,
                                0.0f,
                                false,
                                true,
                                {true, false, true, true, true},
                                {0.15f, 0, 1.0f, 1.2f, 3.0f}},
                      // Ponded: everything below the top soil is saturated.
                      LayerCase{"ponded",
                                -0.1f,
                                1.2f,
                                3.0f,
                                0.6f,
                                false,
                                true,
                                {true, false, false, true, true},
                                {0.15f, 0, 0, 1.2f, 3.0f}},
                      LayerCase{"drainageOff",
                                1.5f,
                                0.0f,
                                1.5f,
                                0.9f,
                                true,
                                false,
                                {true, true, true, false, false},
                                {0.15f, 0.9f, 1.5f, 0, 0}},
                      // Without drains there is no saturated zone above them.
                      LayerCase{"noDrains",
                                2.0f,
                                1.0f,
                                5.0f,
                                0.6f,
                                false,
                                false,
                                {true, true, true, false, true},
                                {0.15f, 0.6f, 2.0f, 0, 5.0f}},
                      // A profile shallower than the top soil is all top soil.
                      LayerCase{"shallow",
                                0.1f,
                                0.0f,
                                0.1f,
                                0.0f,
                                true,
                                false,
                                {true, false, false, false, false},
                                {0.1f, 0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DaysSincePlanting, SeasonsWithinAndAcrossTheYear)
{
    // Planted on day 101 (p = 100), 120 days: within the year.
    EXPECT_EQ(daysSincePlanting(150, 100, 120, 365), 50);
    // Planted on day 301 (p = 300), 150 days: the season runs into the next year.
    EXPECT_EQ(daysSincePlanting(310, 300, 150, 365), 10);
    // The season starts on p = 300 and lasts 150 days, so it ends 150 - 65 = 85 days into the next
    // year. Day 20 falls within that tail: 365 + 20 - 300 = 85.
    EXPECT_EQ(daysSincePlanting(20, 300, 150, 365), 85); // 365 + 20 - 300
    EXPECT_EQ(daysSincePlanting(20, 300, 150, 366), 86); // a leap year counts one more
    // Day 200 lies after last season's tail ended at day 85 and before planting at 300, so the
    // result is 0.
    EXPECT_EQ(daysSincePlanting(200, 300, 150, 365), 0); // between seasons
}

TEST(CropAtStart, FallowWhenNoCropIsInTheGround)
{
    model::Crops crops;
    // AddCrop(1) adds one crop to the collection, and cropAtStart still reports fallow for the
    // period from 40000 to 40100.
    crops.AddCrop(1);
    const CropAtStart c = cropAtStart(crops, 40000, 40100);
    EXPECT_EQ(c.slot, 0);
    EXPECT_EQ(c.name, "Fallow");
    EXPECT_EQ(c.rootDepth, 0.0f);
}

} // namespace
} // namespace fluvo::run
