// No store gives more water than it holds, and water leaves with its salt: the water table's moves
// and the deepening roots take a store's share of the soil they cross, and no more than the store
// holds where its water is a crumb short of that share (the water table drifts from its store by
// such crumbs); and the water that reached the ground carries the salt that reached it, so that an
// overflow or a runoff of it leaves none of that salt behind. Each case is the smallest state that
// shows a step break its limit.
#include "PlacedField.h"
#include "model/CropCalendar.h"

#include <string>

namespace fluvo::model::engine::test {

namespace {

//! The crumb of water [mm] a store is short of its soil's share: the water table's drift from its
//! store is up to 0.1 mm.
constexpr float kShort = 0.05f;

//! Takes kShort of water from store i, with its salt: the store keeps its salinity.
void CrumbShort(WaterBalance& e, size_t i)
{
    const float ec = Salinity(e, i);
    Probe(e).wbLayerStore()[i] -= kShort;
    Probe(e).wbLayerSalt()[i] = ec * Probe(e).wbLayerStore()[i];
}

//! Every store with soil holds no less than no water, and what water it holds is at `ec` [dS/m].
void ExpectOneSalinity(WaterBalance& e, float ec)
{
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE("store " + std::to_string(i));
        if (!(Probe(e).wbLayerThickness()[i] > 0.01f))
            continue;
        EXPECT_GE(Probe(e).wbLayerStore()[i], 0.0f);
        if (Probe(e).wbLayerStore()[i] > 1.0f) {
            EXPECT_NEAR(Salinity(e, i), ec, 1e-5f * ec);
        }
    }
}

} // namespace

// The water table falls from store 2 to a sliver above the drains, or rises through store 2 to a
// sliver below the top soil. The store that gives the crossed soil its water (store 3 as the water
// table falls, store 2 as it rises) is a crumb short of its soil's share and keeps a sliver of soil:
// it gives no more than it holds, with its salt, and in this field of one salinity every store keeps
// 2 dS/m, also once the day's crumbs are handed on. (It gave its soil's share: it was left a crumb
// below zero, the store that took the water took the crumb without salt, and the end of the day took
// the crumb from a neighbour, again without salt.)
TEST(EngineStoreLimits, AStoreTheWaterTableCrossesGivesNoMoreWaterThanItHolds)
{
    struct Case
    {
        const char* name;
        float wt0;       //!< [m]
        float wt;        //!< [m]
        size_t giver;    //!< the store that gives the crossed soil its water
        size_t receiver; //!< the store that takes it
    };
    // drains at 0.3 m, their level at 0.35 m, on an impermeable layer at 0.5 m; the top soil to 0.15 m
    const Case cases[] = {
        {"falling", 0.20f, 0.35f - 0.00005f, 3, 2},
        {"rising", 0.34f, 0.15f + 0.00005f, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineScenario s = Fallow();
        s.drainage = Drains(0.30f);
        s.drainage.DepthToImpermeable = 0.50f;
        s.settings.InitialWaterTableDepth = c.wt0;
        PlacedField field(s, c.wt0, 2.0f, 2.0f);
        ASSERT_TRUE(field.placed);
        WaterBalance& e = field.e;
        ASSERT_FLOAT_EQ(Probe(e).drainLevel(), 0.35f);
        Probe(e).drainRadius() = 1.0f; // the drains closed
        CrumbShort(e, c.giver);
        const float slice = (c.wt - c.wt0) * 1000.0f; // [mm]
        const EngineSoil& soil = Probe(e).wbSoil();
        if (slice > 0.0f) {
            // a lateral outflow takes the drainable water of the slice
            Probe(e).seepageRate() = -slice * (soil.Saturation - soil.FieldCapacity);
        } else {
            // percolation at the field's salinity fills the air of the slice
            const float th = Probe(e).wbLayerThickness()[2];
            const float air = soil.Saturation * th - Probe(e).wbLayerStore()[2];
            Probe(e).day().Q = -slice * air / th;
            Probe(e).ECq() = 2.0f;
        }
        Probe(e).SaturatedZone();
        ASSERT_NEAR(Probe(e).wbWaterTableDepth(), c.wt, 1e-6f);
        ASSERT_GT(Probe(e).wbLayerThickness()[c.giver], 0.01f) << "the giver keeps a sliver of soil";
        EXPECT_GE(Probe(e).wbLayerStore()[c.giver], 0.0f);
        EXPECT_NEAR(Salinity(e, c.receiver), 2.0f, 2e-5f);
        Probe(e).EndOfDayRefresh(); // the day's crumbs handed on
        ExpectOneSalinity(e, 2.0f);
    }
}

// Irrigation of 4 dS/m and rain on a day that the canopy holds 10 mm of back, and the curve number
// runs part of off with the irrigation's share of the salt: the rest of the irrigation's salt is in
// the water that reached the ground, which overflows from a soil saturated to the surface, or runs
// off a top soil that passes 10 mm a day down, at that water's salinity. (The overflow and the
// runoff took the salinity of the irrigation in the day's irrigation and rain, as if the canopy had
// held none of it back: the salt of the water the canopy held back stayed in the field.)
TEST(EngineStoreLimits, OverflowAndRunoffTakeTheSalinityOfTheWaterThatReachedTheGround)
{
    struct Case
    {
        const char* name;
        float wt; //!< [m]
    };
    const Case cases[] = {{"the pond overflows", 0.0f}, {"the top soil runs off", 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineScenario s = Fallow();
        s.soil.K = 0.01f;
        s.settings.InitialWaterTableDepth = c.wt;
        PlacedField field(s, c.wt, 2.0f, 2.0f);
        ASSERT_TRUE(field.placed);
        WaterBalance& e = field.e;
        // the canopy and the curve number take the irrigation too
        Probe(e).wbIrrigationRules().Interception = true;
        Probe(e).wbIrrigation() = 100.0f;
        Probe(e).wbRainfall() = 20.0f;
        Probe(e).wbInterception() = 10.0f;
        Probe(e).day().ECirr = 4.0f;
        Probe(e).ETo() = 0.0f; // no pond evaporation
        Probe(e).RunoffStep();
        const float cn = Probe(e).wbSurfaceRunoff()[1];
        ASSERT_GT(cn, 5.0f);
        ASSERT_NEAR(Probe(e).day().RsRunoff, 4.0f * 100.0f * cn / 120.0f, 1e-3f);
        Probe(e).PondUpdate();
        Probe(e).UnsaturatedCascade();
        const float ground = (4.0f * 100.0f - Probe(e).day().RsRunoff) / (120.0f - 10.0f - cn);
        // the water that reached the ground and left it, and its salt
        const float water = Probe(e).wbSurfaceRunoff()[2] + Probe(e).wbSurfaceRunoff()[1] - cn;
        const float salt = Probe(e).day().RsOverflow + Probe(e).day().RsStore - Probe(e).day().RsRunoff;
        ASSERT_GT(water, 5.0f);
        EXPECT_NEAR(salt, water * ground, 1e-4f * water * ground);
    }
}

// Roots deepen onto the water table 5 mm below them and take store 2's last soil, whose water is a
// crumb short of its soil's share: the root zone takes the water that store 2 holds, at its
// salinity, and store 2 is left no water. (The roots took the soil's share: store 2 was left a crumb
// below zero, and the root zone took the crumb without salt.)
TEST(EngineStoreLimits, RootsTakingTheLastOfStore2TakeNoMoreWaterThanItHolds)
{
    EngineScenario s = CottonOnMaricopa(1);
    const EngineCrop& cotton = s.crops.front();
    const int days = 40; // after its sowing on 10 April, its roots deepening
    s.settings.RunStartDate = D(2003, 4, 10) + days;
    s.settings.RunCropAtStart = 1;
    s.settings.RunRootDepthAtStart =
        model::RootDepthOnDay(days, cotton.PlantingDepth, cotton.MaxRootDuration - 1, cotton.MaxRootDepth);
    s.settings.InitialWaterTableDepth = 1.0f;
    PlacedField field(s, 1.0f, 2.0f, 2.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    ASSERT_TRUE(Probe(e).CropInGround());
    Probe(e).RootDepth() = 0.6f;
    Place(e, 0.605f, 2.0f, 2.0f);
    CrumbShort(e, 2);
    const float water = Probe(e).wbLayerStore()[1] + Probe(e).wbLayerStore()[2];
    Probe(e).CropCoverAndRoots();
    ASSERT_FLOAT_EQ(Probe(e).RootDepth(), 0.605f);
    ASSERT_EQ(Probe(e).wbLayerThickness()[2], 0.0f);
    EXPECT_GE(Probe(e).wbLayerStore()[2], 0.0f);
    EXPECT_NEAR(Probe(e).wbLayerStore()[1], water, 1e-4f);
    EXPECT_NEAR(Salinity(e, 1), 2.0f, 2e-5f);
}

} // namespace fluvo::model::engine::test
