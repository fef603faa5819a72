#include "model/Crop.h"
#include "model/CropCalendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using namespace fluvo::model;

namespace {

CROP stagedCrop()
{
    CROP crop;
    crop.setPlantingDate(300);
    crop.setEmergenceDuration(10);
    crop.setCover20Duration(30);
    crop.setFullCoverDuration(60);
    crop.setMaturityDuration(100);
    crop.setHarvestDuration(120);
    crop.setMaxRootDuration(51);
    crop.setPlantingDepth(0.1);
    crop.setMaxRootDepth(1.0);
    return crop;
}

} // namespace

TEST(CropGrowthTable, RootDepthFollowsTheEngineCurve)
{
    CROP crop = stagedCrop();
    crop.CalculateDailyCropGrowth();
    ASSERT_EQ(crop.growthTableRows(), 121);
    // Maximum root depth 51 days after planting counting the planting day as day 1: the engine
    // reaches it on day 50 after planting.
    EXPECT_EQ(crop.MaxRootDay(), 50);
    EXPECT_FLOAT_EQ(crop.RootDepth(0), 0.1f);
    EXPECT_FLOAT_EQ(crop.RootDepth(1), 0.10584827f);
    EXPECT_FLOAT_EQ(crop.RootDepth(25), 0.57024318f);
    EXPECT_FLOAT_EQ(crop.RootDepth(49), 0.99885356f);
    EXPECT_FLOAT_EQ(crop.RootDepth(51), 1.0f);
    EXPECT_FLOAT_EQ(crop.RootDepth(120), 1.0f);
    for (int n = 0; n <= 120; ++n)
        EXPECT_EQ(crop.RootDepth(n), RootDepthOnDay(n, 0.1f, crop.MaxRootDay(), 1.0f)) << n;
}

// The Run command's start-of-run root depth comes from the table, the run's own from the engine:
// they must be the same number on every day of the season.
TEST(CropGrowthTable, MatchesTheEngineRootDepthBitForBit)
{
    for (int maxRoot : {0, 1, 2, 30, 51, 90}) {
        CROP crop = stagedCrop();
        crop.setMaxRootDuration(maxRoot);
        crop.setPlantingDepth(0.05);
        crop.setMaxRootDepth(1.35);
        crop.CalculateDailyCropGrowth();
        for (int n = 0; n <= crop.HarvestDuration(); ++n)
            ASSERT_EQ(crop.RootDepth(n), RootDepthOnDay(n, 0.05f, crop.MaxRootDay(), 1.35f))
                << "day " << n << " of " << maxRoot;
    }
}

TEST(CropGrowthTable, RelativeCover)
{
    CROP crop = stagedCrop();
    crop.CalculateDailyCropGrowth();
    const std::pair<int, double> expected[] = {
        {0, 0},    {10, 0},    {20, 10},  {30, 20}, {45, 60}, {59, 20 + 80.0 * 29 / 30},
        {60, 100}, {100, 100}, {110, 50}, {120, 0}};
    for (const auto& [n, cover] : expected)
        EXPECT_DOUBLE_EQ(crop.CropCover(n), cover) << "day " << n;

    crop.setMaturityDuration(120); // maturity on the harvest day
    crop.CalculateDailyCropGrowth();
    for (int n = 60; n <= 120; ++n)
        EXPECT_DOUBLE_EQ(crop.CropCover(n), 100.0) << n;
}

TEST(CropGrowthTable, EdgesOfTheTable)
{
    CROP crop = stagedCrop();
    EXPECT_FALSE(crop.hasGrowthTable());
    EXPECT_THROW(crop.RootDepth(0), std::out_of_range);

    crop.CalculateDailyCropGrowth();
    EXPECT_THROW(crop.RootDepth(-1), std::out_of_range);
    EXPECT_THROW(crop.RootDepth(121), std::out_of_range);
    EXPECT_THROW(crop.CropCover(121), std::out_of_range);

    crop.setHarvestDuration(0);
    crop.setMaxRootDuration(0);
    crop.CalculateDailyCropGrowth();
    ASSERT_EQ(crop.growthTableRows(), 1);
    EXPECT_FLOAT_EQ(crop.RootDepth(0), 0.1f);
    EXPECT_DOUBLE_EQ(crop.CropCover(0), 0.0);

    // The table is a snapshot: later changes need a rebuild.
    crop.setHarvestDuration(10);
    EXPECT_EQ(crop.growthTableRows(), 1);

    // Stages out of order never divide by zero.
    CROP odd;
    odd.setHarvestDuration(20);
    odd.setEmergenceDuration(15);
    odd.setCover20Duration(15);
    odd.setFullCoverDuration(5);
    odd.setMaturityDuration(20);
    odd.CalculateDailyCropGrowth();
    for (int n = 0; n <= 20; ++n)
        EXPECT_TRUE(std::isfinite(odd.CropCover(n))) << n;
}

TEST(CropRecord, DerivedDatesAndConversions)
{
    CROP fresh;
    EXPECT_EQ(fresh.EmergenceDate(), -1);
    EXPECT_EQ(fresh.IrrigationPlan().FinishDay(), -1);

    CROP crop = stagedCrop();
    EXPECT_EQ(crop.HarvestDate(), 419); // a season crossing the year end counts on past 365
    EXPECT_EQ(crop.EmergenceDate(), 309);

    crop.setMaxCover(80.5); // halves to even
    EXPECT_EQ(crop.MaxCover(), 80);
    crop.setMaxCover(81.5);
    EXPECT_EQ(crop.MaxCover(), 82);
    EXPECT_THROW(crop.setHarvestDuration(40000), std::overflow_error);
    EXPECT_EQ(crop.HarvestDuration(), 120);

    crop.IrrigationPlan().setName("wet");
    crop.setIrrigationPlan(IrrigationPlan{});
    EXPECT_EQ(crop.IrrigationPlan().Name(), "");
}
