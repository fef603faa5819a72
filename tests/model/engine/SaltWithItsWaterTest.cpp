// Salt goes where its water goes inside the profile: the saturated zone's flows and the water
// table's moves give each store the salt of the water it takes, and the runoff, the capillary rise
// and the pond take theirs. Each case is the smallest state that showed a store holding salt
// without its water (the daily checks bound every store: DayInvariants.h). And a store without
// soil of its own shows the salinity of the soil that holds its depth.
#include "EngineRun.h"

namespace fluvo::model::engine::test {

namespace {

//! A field of one salinity: the engine after its first day, the water table at `wt` [m] (a
//! negative depth is a pond, of water at `ec` too), the unsaturated stores at field capacity and
//! the saturated stores full, all their water at `ec` [dS/m]; the groundwater store below the
//! drains at `groundwater` [dS/m].
void Place(WaterBalance& e, float wt, float ec, float groundwater)
{
    EngineProbe p = Probe(e);
    const EngineSoil& soil = p.wbSoil();
    const float below = std::max(wt, 0.0f);
    p.wbWaterTableDepth() = p.WT0() = wt;
    auto& th = p.wbLayerThickness();
    SetLayerThickness(wt, p.RootDepth(), 0.15f, th.data(), p.wbLayerBottom().data());
    // without drains the groundwater store reaches up to the water table
    const float layer = p.wbDrainage().DepthToImpermeable;
    const float level = p.wbDrainage().Installed ? p.drainLevel() : 0.0f;
    th[3] = std::max(level - below, 0.0f) * 1000.0f;
    th[4] = (layer - std::max(level, below)) * 1000.0f;
    float depth = 0.0f;
    for (size_t i = 0; i < 5; ++i) {
        const float fraction = i < 3 ? soil.FieldCapacity : soil.Saturation;
        p.wbLayerWaterFraction()[i] = fraction;
        p.wbLayerStore()[i] = fraction * th[i];
        p.wbLayerSalt()[i] = (i == 4 ? groundwater : ec) * p.wbLayerStore()[i];
        depth += th[i] / 1000.0f;
        p.LayerDepth()[i] = depth;
    }
    p.wbPondSalt() = wt < 0.0f ? -wt * 1000.0f * ec : 0.0f;
    p.wbSurfaceRunoff() = {0.0f, 0.0f, 0.0f};
    p.wbRainfall() = p.wbIrrigation() = p.wbInterception() = 0.0f;
    p.UpdateSalinity();
    p.TotalSalt() = p.SaltSum() + p.wbPondSalt();
}

float Salinity(WaterBalance& e, size_t i)
{
    return Probe(e).wbLayerSalt()[i] / Probe(e).wbLayerStore()[i];
}

//! The corner: a clay over an impermeable layer at 1.20 m, drains 1.10 m deep of 0.10 m
//! (their level at 1.15 m), fallow.
EngineScenario ClayOverAShallowLayer()
{
    EngineScenario s = Fallow();
    s.soil.Saturation = 0.475f;
    s.soil.FieldCapacity = 0.368f;
    s.soil.PWP = 0.272f;
    s.soil.K = 0.1f;
    s.soil.LeachingEfficiency = 0.55f;
    s.soil.SaturatedPaste = 0.736f;
    s.drainage = Drains(1.10f);
    s.drainage.DepthToImpermeable = 1.20f;
    s.settings.InitialWaterTableDepth = 1.17f;
    return s;
}

} // namespace

// An irrigation of 375 mm at 4 dS/m that the top soil cannot take runs off: the water that never
// entered the soil takes the irrigation water's salt with it, and the top soil keeps the salinity of
// the water it holds. (It ran off salt-free, and the top soil, meant to be leached, held 16.6 dS/m.)
TEST(EngineSaltWithItsWater, TheTopSoilsRunoffTakesTheSaltOfTheWaterThatRunsOff)
{
    EngineScenario s = ClayOverAShallowLayer();
    s.drainage.DepthToImpermeable = 1.50f;
    s.drainage.Depth = 1.45f; // drains on the layer
    AfterFirstDay first(s, false, true, true);
    ASSERT_FALSE(first.e.outcome().stopped());
    WaterBalance& e = first.e;
    Place(e, 1.50f, 0.5f, 0.5f);
    Probe(e).wbIrrigation() = 375.0f;
    Probe(e).day().ECirr = 4.0f;
    Probe(e).PondUpdate(); // the irrigation's salt, and the salinity of the water that reached the ground
    Probe(e).UnsaturatedCascade();
    const float runoff = Probe(e).wbSurfaceRunoff()[1];
    ASSERT_GT(runoff, 200.0f);
    EXPECT_NEAR(Probe(e).day().RsStore, 4.0f * runoff, 1e-3f * 4.0f * runoff);
    EXPECT_LE(Salinity(e, 0), 4.0f * 1.0001f);
}

// Irrigation water on a soil saturated to the surface, without a pond to keep: the curve number runs
// part of it off, with the irrigation's share of its salt, and the rest goes to the pond with the
// rest of the salt. (The runoff's salt stayed in the pond, which overflowed the water without it,
// and the soil under it took the salt.)
TEST(EngineSaltWithItsWater, TheCurveNumbersRunoffFromASoilSaturatedToTheSurfaceTakesItsSalt)
{
    EngineScenario s = Fallow();
    s.settings.InitialWaterTableDepth = 0.0f;
    AfterFirstDay first(s, false, true, true);
    ASSERT_FALSE(first.e.outcome().stopped());
    WaterBalance& e = first.e;
    Place(e, 0.0f, 2.0f, 2.0f);
    Probe(e).wbIrrigationRules().Interception = true; // the curve number takes the irrigation too
    Probe(e).wbIrrigation() = 100.0f;
    Probe(e).day().ECirr = 4.0f;
    Probe(e).RunoffStep();
    const float runoff = Probe(e).wbSurfaceRunoff()[1];
    ASSERT_GT(runoff, 10.0f);
    ASSERT_NEAR(Probe(e).day().RsRunoff, 4.0f * runoff, 1e-3f);
    Probe(e).PondUpdate();
    EXPECT_NEAR(Probe(e).day().RsStore, 4.0f * runoff, 1e-3f);
    // what the pond took overflowed (the field keeps no pond), at the salinity it came with
    EXPECT_NEAR(Probe(e).day().RsOverflow, 4.0f * (100.0f - runoff), 1e-2f);
    EXPECT_NEAR(Probe(e).wbPondSalt(), 0.0f, 1e-3f);
}

} // namespace fluvo::model::engine::test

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
