// Salt goes where its water goes inside the profile: the saturated zone's flows and the water
// table's moves give each store the salt of the water it takes, and the runoff, the capillary rise
// and the pond take theirs. Each case is the smallest state that showed a store holding salt
// without its water (the daily checks bound every store: DayInvariants.h). And a store without
// soil of its own shows the salinity of the soil that holds its depth.
#include "EngineRun.h"

namespace fluvo::model::engine::test {

namespace {

//! Rice kept under water through its season, on the test field from 1 January.
EngineScenario PondedRice()
{
    EngineScenario s = CottonOnMaricopa(1);
    s.crops = {Rice()};
    s.settings.InitialWaterTableDepth = 1.0f;
    return s;
}

} // namespace

// Under the pond the top soil and the root zone below it have no thickness: the day shows the top
// soil at the salinity of the saturated soil at the top of the saturated zone, and the root zone as
// the crop feels it, the ECe from which the next day's salt stress follows. (Both showed 0, beside a
// salt stress that cut the crop's transpiration.)
TEST(EngineShownSalinity, UnderAPondTheRootZoneShowsTheSalinityTheCropFeels)
{
    const EngineScenario s = PondedRice();
    const EngineRun run(s);
    ASSERT_TRUE(run.clean());
    const EngineCrop& rice = s.crops.front();
    int ponded = 0;
    for (size_t i = 0; i + 1 < run.days().size(); ++i) {
        const DayResults& d = run.days()[i];
        const DayResults& next = run.days()[i + 1];
        if (!(d.WaterTableDepth < 0.0f && d.CROP == 1 && next.CROP == 1 && next.CropCover > 0.0f))
            continue; // (the crop feels the salt from its emergence on)
        ++ponded;
        SCOPED_TRACE(platform::formatDdMmYyyy(d.NewDate));
        ASSERT_GT(d.ECs[1], 0.0f);
        EXPECT_EQ(d.ECs[0], d.ECs[3]);
        EXPECT_EQ(d.EC[0], d.EC[3]);
        EXPECT_EQ(d.ECs[1], d.ECs[3]);
        EXPECT_FLOAT_EQ(next.SalPercent,
                        SaltStressFactor(d.ECs[1], rice.ToleranceThreshold, rice.ToleranceSlope, rice.Ky));
    }
    EXPECT_GT(ponded, 60);
}

// Without drains a paddy stands on the groundwater store, whose salt the crop feels: rice on
// groundwater at 10 dS/m ECe is stressed. (The salt stress read the store above the drains, which
// without drains holds no soil, and the crop felt no salt at all.)
TEST(EngineShownSalinity, APaddyWithoutDrainsFeelsTheGroundwatersSalt)
{
    EngineScenario s = PondedRice();
    s.drainage.Installed = false;
    s.settings.InitialWaterTableDepth = -0.02f;
    s.settings.InitialAtFieldCapacity = true;
    s.settings.InitialECeRootzone = s.settings.InitialECeSaturatedZone = s.settings.InitialECeGroundwater =
        10.0f;
    s.settings.RunStartDate = D(2003, 8, 15); // the roots at their deepest, 0.5 m
    s.settings.RunFinishDate = D(2003, 9, 14);
    s.settings.RunCropAtStart = 1;
    s.settings.RunRootDepthAtStart = 0.5f;
    s.climate = Maricopa(s.settings.RunStartDate, 31);
    const EngineRun run(s);
    ASSERT_TRUE(run.clean());
    EXPECT_TRUE(run.all([](const DayResults& d) { return d.WaterTableDepth < 0.0f; }));
    EXPECT_TRUE(run.all([](const DayResults& d) { return d.SalPercent < 0.8f; }));
}

} // namespace fluvo::model::engine::test
