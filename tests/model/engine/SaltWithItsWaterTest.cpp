// Salt goes where its water goes inside the profile: the saturated zone's flows and the water
// table's moves give each store the salt of the water it takes, and the runoff, the capillary rise
// and the pond take theirs. Each case is the smallest state that showed a store holding salt
// without its water (the daily checks bound every store: DayInvariants.h). And a store too thin to
// be a soil sample shows the salinity of the soil that holds its depth.
#include "PlacedField.h"

namespace fluvo::model::engine::test {

namespace {

//! A clay over a shallow impermeable layer: the layer at 1.20 m, drains 1.10 m deep of 0.10 m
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

// The day's inflow fills the whole profile from a water table 2 cm below the drains: the soil above
// the drains becomes the top of the saturated zone with the water of the stores the water table rose
// through, and keeps their salt; the groundwater takes the slice below the drain level with its
// water. (The root zone's salt all went below the drains, into 5 cm of groundwater, which stood at
// over 100 dS/m while the soil above the drains took the groundwater's salinity.)
TEST(EngineSaltWithItsWater, AProfileFilledFromBelowTheDrainsKeepsTheSaltOfTheStoresAboveThem)
{
    PlacedField field(ClayOverAShallowLayer(), 1.17f, 8.0f, 1.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    const float above = 0.368f * 1150.0f * 8.0f; // the salt of the stores above the drains
    Probe(e).day().Q = 300.0f;
    Probe(e).ECq() = 8.0f;
    Probe(e).SaturatedZone();
    ASSERT_LE(Probe(e).wbWaterTableDepth(), 0.0f) << "the profile is full, and overflows";
    EXPECT_NEAR(Probe(e).wbLayerStore()[3], 0.475f * 1150.0f, 0.01f);
    EXPECT_NEAR(Probe(e).wbLayerStore()[4], 0.475f * 50.0f, 0.01f);
    EXPECT_GT(Probe(e).wbLayerSalt()[3], above);
    EXPECT_LE(Salinity(e, 3), 8.0f * 1.0001f);
    // 3 cm of groundwater at 1 dS/m and 2 cm of soil at 8 dS/m, with its share of the inflow
    EXPECT_LT(Salinity(e, 4), 8.0f);
    EXPECT_GT(Salinity(e, 4), 1.0f);
}

// An irrigation of 375 mm at 4 dS/m that the top soil cannot take runs off: the water that never
// entered the soil takes the irrigation water's salt with it, and the top soil keeps the salinity of
// the water it holds. (It ran off salt-free, and the top soil, meant to be leached, held 16.6 dS/m.)
TEST(EngineSaltWithItsWater, TheTopSoilsRunoffTakesTheSaltOfTheWaterThatRunsOff)
{
    EngineScenario s = ClayOverAShallowLayer();
    s.drainage.DepthToImpermeable = 1.50f;
    s.drainage.Depth = 1.45f; // drains on the layer
    PlacedField field(s, 1.50f, 0.5f, 0.5f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    Probe(e).wbIrrigation() = 375.0f;
    Probe(e).day().ECirr = 4.0f;
    Probe(e).PondUpdate(); // the irrigation's salt, and the salinity of the water that reached the ground
    Probe(e).UnsaturatedCascade();
    const float runoff = Probe(e).wbSurfaceRunoff()[1];
    ASSERT_GT(runoff, 200.0f);
    EXPECT_NEAR(Probe(e).day().RsStore, 4.0f * runoff, 1e-3f * 4.0f * runoff);
    EXPECT_LE(Salinity(e, 0), 4.0f * 1.0001f);
}

// The water table rises a millimetre over the drain level: the net inflow fills the soil below the
// drains first, and a sliver of saturated soil forms above them. In a field of one salinity every
// store keeps it: the inflow's salt goes with its water, mostly below the drains. (The sliver took
// the salt of the whole inflow, and stood at twice the salinity of any water in the field.)
TEST(EngineSaltWithItsWater, ASliverOverTheDrainsTakesTheSaltOfItsShareOfTheInflow)
{
    const float level = 1.5f + 0.1f / 2.0f; // the test field's drains
    PlacedField field(Fallow(), level + 0.003f, 2.0f, 2.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    Probe(e).day().Q = 0.15f * 4.0f; // fills the drainable pores of 4 mm of soil
    Probe(e).ECq() = 2.0f;
    Probe(e).SaturatedZone();
    ASSERT_NEAR(Probe(e).wbWaterTableDepth(), level - 0.001f, 1e-5f);
    ASSERT_GT(Probe(e).wbLayerStore()[3], 0.0f);
    EXPECT_NEAR(Salinity(e, 3), 2.0f, 1e-3f);
    EXPECT_NEAR(Salinity(e, 4), 2.0f, 1e-5f);
}

// The capillary rise takes more than the sliver of saturated soil above the drains holds, while the
// percolation nearly makes it up: the rising water is the sliver's and the percolation's, at their
// salinity, not the saltier groundwater's below the drains. (It took the groundwater's salt, and the
// sliver, keeping its own while its water rose, grew saltier day by day.)
TEST(EngineSaltWithItsWater, TheCapillaryRiseTakesTheSaltOfTheWaterItTakes)
{
    const float level = 1.5f + 0.1f / 2.0f; // the test field's drains
    PlacedField field(Fallow(), level - 0.002f, 2.0f, 6.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    Probe(e).day().Cap = 1.5f;
    Probe(e).day().Q = 1.4f;
    Probe(e).ECq() = 2.0f;
    const float groundwater = Probe(e).wbLayerSalt()[4];
    Probe(e).SaturatedZone();
    ASSERT_LT(Probe(e).wbWaterTableDepth(), level);
    EXPECT_NEAR(Salinity(e, 3), 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Probe(e).wbLayerSalt()[4], groundwater);
}

// The capillary rise and the water table's fall out of a thin groundwater store take the store's
// water at its salinity: the rising water's salt leaves the store before the soil the water table
// left takes its own. (The fallen slice took the store's water as its salt stood before the rising
// water's salt had left, 2.6 dS/m where it held 2.)
TEST(EngineSaltWithItsWater, TheWaterTableFallingUnderTheCapillaryRiseLeavesTheGroundwatersSalinity)
{
    EngineScenario s = Fallow();
    s.drainage.Installed = false;
    s.drainage.DepthToImpermeable = 0.10f;
    s.soil.SoilProfile = 0.10f;
    s.settings.InitialWaterTableDepth = 0.0f;
    PlacedField field(s, 0.0f, 2.0f, 2.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    Probe(e).day().Ecap = 10.0f;
    Probe(e).SaturatedZone();
    ASSERT_NEAR(Probe(e).wbWaterTableDepth(), 10.0f / 0.15f / 1000.0f, 1e-5f);
    EXPECT_NEAR(Salinity(e, 4), 2.0f, 1e-4f);
    // the top soil keeps the salt of the water that rose through it and evaporated
    EXPECT_NEAR(Probe(e).wbLayerSalt()[0], 2.0f * (Probe(e).wbLayerStore()[0] + 10.0f), 1e-3f);
}

// Lateral seepage brings its water and its salt to the top of the saturated zone. Over drains 5 mm
// above the impermeable layer the groundwater store is a sliver that the seepage's water passes by:
// it keeps its salinity. (It took the seepage's salt, day after day, and went from 4.8 to 157 dS/m
// in a year.)
TEST(EngineSaltWithItsWater, SeepageBringsItsSaltWhereItsWaterGoes)
{
    EngineScenario s = Fallow();
    s.drainage = Drains(1.80f);
    s.drainage.Size = 0.09f;
    s.drainage.DepthToImpermeable = 1.85f; // 5 mm below the drain level
    s.drainage.seepage = true;
    s.drainage.SeepageRate = 1.0f;
    s.settings.InitialWaterTableDepth = 1.5f;
    PlacedField field(s, 1.5f, 2.0f, 2.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    Probe(e).wbIrrigationRules().WaterSalinity = 1.1f;
    const float groundwater = Probe(e).wbLayerSalt()[4];
    const float salt = Probe(e).SaltSum();
    Probe(e).SaturatedZone();
    ASSERT_FLOAT_EQ(Probe(e).day().s, 1.0f);
    EXPECT_NEAR(Probe(e).wbLayerSalt()[4], groundwater, 1e-5f);
    EXPECT_LE(Salinity(e, 3), 2.0f);
    EXPECT_NEAR(Probe(e).SaltSum() + Probe(e).day().Qd, salt + 1.1f, 1e-3f);
}

// Drains on the impermeable layer, the water table on it: neither saturated store holds soil or
// water. A lateral outflow of 1 mm takes the percolation that reaches the layer that day, at its
// salinity, and the sliver that the rest forms keeps that salinity. (The outflow left salt-free,
// and the sliver stood at twice the salinity of the water above it the next day.)
TEST(EngineSaltWithItsWater, AnOutflowFromAStoreWithoutWaterTakesTheWaterThatReachesIt)
{
    EngineScenario s = ClayOverAShallowLayer();
    s.drainage.Depth = 1.15f; // drains on the layer
    s.settings.InitialWaterTableDepth = 1.20f;
    PlacedField field(s, 1.20f, 5.6f, 5.6f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    Probe(e).seepageRate() = -1.0f;
    Probe(e).day().Q = 3.0f;
    Probe(e).ECq() = 5.6f;
    Probe(e).SaturatedZone();
    ASSERT_FLOAT_EQ(Probe(e).day().s, -1.0f);
    EXPECT_NEAR(Probe(e).day().Ss, -5.6f, 1e-4f);
    EXPECT_NEAR(Salinity(e, 3), 5.6f, 1e-3f);
}

// The water table falls through the soil above the drains and below them in a day, under the drains
// and the tubewells: the drain water is that soil's water first, at its salinity. (The soil's salt
// went down to the groundwater with its water, the drains found the store above them empty, and
// their water left nearly salt-free.)
TEST(EngineSaltWithItsWater, DrainsUnderAWaterTableFallingPastThemTakeTheSaltOfTheSoilAboveThem)
{
    EngineScenario s = Fallow();
    s.soil.K = 5.0f;
    s.drainage = Drains(1.45f, 10.0f); // the drain level at 1.5 m
    s.drainage.Tubewells = true;
    s.drainage.TubewellsRate = 10.0f;
    s.settings.InitialWaterTableDepth = 1.43f;
    PlacedField field(s, 1.43f, 10.0f, 1.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    const float salt = Probe(e).SaltSum();
    Probe(e).SaturatedZone();
    const float q = Probe(e).wbDrainFlow();
    ASSERT_GT(q, 1.0f);
    ASSERT_GT(Probe(e).wbWaterTableDepth(), 1.5f);
    // 10.5 mm of drainable water at 10 dS/m, the rest of the outflow at 1 dS/m
    const float out = q + 10.0f;
    const float ec = (10.5f * 10.0f + (out - 10.5f) * 1.0f) / out;
    EXPECT_NEAR(Probe(e).day().Qd, q * ec, 1e-3f * q * ec);
    EXPECT_NEAR(Probe(e).day().St, 10.0f * ec, 1e-2f);
    EXPECT_NEAR(Probe(e).SaltSum() + Probe(e).day().Qd + Probe(e).day().St, salt, 1e-3f * salt);
}

// A pond of 1 mm drains away under the tubewells and the water table falls 6 cm into the top soil:
// the top soil keeps the water it holds at field capacity with its salt, at the salinity of the
// saturated soil it was. (It took the salt of the slice's whole depth of water, and stood at 1 / 0.3
// times that salinity.)
TEST(EngineSaltWithItsWater, AWaterTableFallingFromAPondIntoTheTopSoilLeavesItTheSaltOfItsWater)
{
    EngineScenario s = Fallow();
    s.drainage.Installed = false;
    s.drainage.Tubewells = true;
    s.drainage.TubewellsRate = 10.0f;
    s.settings.InitialWaterTableDepth = -0.001f;
    PlacedField field(s, -0.001f, 3.0f, 3.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    Probe(e).SaturatedZone();
    ASSERT_NEAR(Probe(e).wbWaterTableDepth(), 0.06f, 1e-4f);
    EXPECT_NEAR(Probe(e).wbLayerStore()[0], 0.3f * 60.0f, 0.01f);
    EXPECT_NEAR(Salinity(e, 0), 3.0f, 1e-3f);
}

// Seepage raises the water table of a ponded field into the pond: the water that rises into the
// pond is the groundwater's, well mixed with the seepage that lifted it, and brings that salinity;
// the rest of the seepage's salt stays with its water in the soil. (The pond took the water without
// salt, and the saturated soil below it kept the salt without the water.)
TEST(EngineSaltWithItsWater, SeepageRisingIntoAPondBringsTheSaltOfTheWaterItLifts)
{
    EngineScenario s = Fallow();
    s.drainage.Installed = false;
    s.drainage.seepage = true;
    s.drainage.SeepageRate = 5.0f;
    s.settings.InitialWaterTableDepth = -0.02f;
    PlacedField field(s, -0.02f, 2.0f, 2.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    Probe(e).wbCrop().MaxPond = 100.0f;
    Probe(e).wbIrrigationRules().WaterSalinity = 3.0f;
    const float water = Probe(e).wbLayerStore()[4];
    const float groundwater = Probe(e).wbLayerSalt()[4];
    Probe(e).SaturatedZone();
    ASSERT_NEAR(Probe(e).wbWaterTableDepth(), -0.025f, 1e-6f);
    const float mixed = (groundwater + 5.0f * 3.0f) / (water + 5.0f);
    EXPECT_NEAR(Probe(e).wbPondSalt(), 20.0f * 2.0f + 5.0f * mixed, 1e-3f);
    EXPECT_NEAR(Salinity(e, 4), mixed, 1e-6f);
}

// A lateral outflow of 10 mm leaves through a groundwater store of 2.4 mm of water under the
// drains, and the soil above the drains refills it: the outflow takes the groundwater's water and
// then the water that passes it, at their salinities, and flushes the store with the water above.
// (It took its salt at the groundwater's salinity alone, as much as the store held: the store was
// left without salt and the soil above the drains kept the salt of the water that left it.)
TEST(EngineSaltWithItsWater, AnOutflowThroughAThinGroundwaterStoreTakesTheWaterThatPassesIt)
{
    EngineScenario s = Fallow();
    s.drainage = Drains(1.80f);
    s.drainage.Size = 0.09f;
    s.drainage.DepthToImpermeable = 1.85f; // 5 mm below the drain level
    s.settings.InitialWaterTableDepth = 1.5f;
    PlacedField field(s, 1.5f, 4.0f, 1.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    Probe(e).drainRadius() = 1.0f; // the drains closed: the outflow alone
    Probe(e).seepageRate() = -10.0f;
    const float groundwater = Probe(e).wbLayerStore()[4];
    ASSERT_NEAR(groundwater, 0.45f * 5.0f, 0.01f);
    Probe(e).SaturatedZone();
    ASSERT_FLOAT_EQ(Probe(e).day().s, -10.0f);
    EXPECT_NEAR(Probe(e).day().Ss, -(groundwater * 1.0f + (10.0f - groundwater) * 4.0f), 1e-3f);
    EXPECT_NEAR(Salinity(e, 4), 4.0f, 1e-4f);
    EXPECT_NEAR(Salinity(e, 3), 4.0f, 1e-4f);
}

// The water table falls from the surface onto drains on the impermeable layer, and the soil above
// the drains, whose water is a crumb short of its soil's (the water table drifts from its store by
// such crumbs), gives its water to the stores above: no more than it holds, each with its salt.
// (The stores above took their soil's water with the salt of what the store held, and the crumb
// then came out of the largest of them without salt.)
TEST(EngineSaltWithItsWater, AStoreEmptiedByTheWaterTableGivesNoMoreWaterThanItHolds)
{
    EngineScenario s = ClayOverAShallowLayer();
    s.drainage.Depth = 1.15f; // drains on the layer
    s.settings.InitialWaterTableDepth = 0.0f;
    PlacedField field(s, 0.0f, 3.0f, 3.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    Probe(e).wbLayerStore()[3] -= 0.05f;
    Probe(e).wbLayerSalt()[3] = 3.0f * Probe(e).wbLayerStore()[3];
    Probe(e).seepageRate() = -1000.0f; // the outflow drains the whole store
    Probe(e).SaturatedZone();
    Probe(e).EndOfDayRefresh(); // the day's crumbs handed on
    ASSERT_NEAR(Probe(e).wbWaterTableDepth(), 1.20f, 1e-5f);
    EXPECT_NEAR(Salinity(e, 2), 3.0f, 1e-5f);
    EXPECT_NEAR(Salinity(e, 0), 3.0f, 1e-5f);
}

// Irrigation water on a soil saturated to the surface, without a pond to keep: the curve number runs
// part of it off, with the irrigation's share of its salt, and the rest goes to the pond with the
// rest of the salt. (The runoff's salt stayed in the pond, which overflowed the water without it,
// and the soil under it took the salt.)
TEST(EngineSaltWithItsWater, TheCurveNumbersRunoffFromASoilSaturatedToTheSurfaceTakesItsSalt)
{
    EngineScenario s = Fallow();
    s.settings.InitialWaterTableDepth = 0.0f;
    PlacedField field(s, 0.0f, 2.0f, 2.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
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

// A pond of 500 mm at 4 dS/m, left by a crop that kept one, under a crop that keeps none: it
// overflows, no water having reached it that day, with its salt. (The overflow took the salinity of
// the day's water, none, and the soil under the pond took the pond's salt without its water.)
TEST(EngineSaltWithItsWater, APondsOwnWaterOverflowsWithItsSalt)
{
    EngineScenario s = Fallow();
    s.settings.InitialWaterTableDepth = -0.5f;
    PlacedField field(s, -0.5f, 4.0f, 4.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    Probe(e).wbCrop().MaxPond = 0.0f;
    const float soil = Probe(e).SaltSum();
    Probe(e).PondUpdate();
    ASSERT_FLOAT_EQ(Probe(e).wbSurfaceRunoff()[2], 500.0f);
    EXPECT_NEAR(Probe(e).day().RsOverflow, 2000.0f, 0.01f);
    EXPECT_NEAR(Probe(e).wbPondSalt(), 0.0f, 0.01f);
    EXPECT_NEAR(Probe(e).SaltSum(), soil, 0.01f);
}

// A sliver of top soil too thin to hold soil keeps salt that its water left behind; the store below
// it holds a drift of water over its soil. The salt goes on to it all the same: salt alone needs no
// room. (No store took it, and the sliver, which shows no salinity, kept it.)
TEST(EngineSaltWithItsWater, SaltWithoutWaterGoesOnToAStoreWithoutRoomForWater)
{
    PlacedField field(Fallow(), 0.000005f, 2.0f, 2.0f); // 5 micrometres of top soil
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    ASSERT_GT(Probe(e).wbLayerThickness()[0], 0.0f);
    Probe(e).wbLayerStore()[0] = 0.0f;
    Probe(e).wbLayerSalt()[0] = 2.0f;
    Probe(e).wbLayerStore()[3] += 0.05f; // the water table's drift from its store
    const float top = Probe(e).wbLayerSalt()[3];
    Probe(e).HandOnTheDaysCrumbs();
    EXPECT_EQ(Probe(e).wbLayerSalt()[0], 0.0f);
    EXPECT_FLOAT_EQ(Probe(e).wbLayerSalt()[3], top + 2.0f);
}

// A pond dried on a field saturated to the surface over open drains, and its salt, which its
// evaporation left, joined the soil above the drains: the drains take that soil's water at the
// salinity it had, and the pond's salt stays in the soil. (The drains took the soil's water with the
// dried pond's salt in it, saltier than any water in the field that day.)
TEST(EngineSaltWithItsWater, DrainsUnderADriedPondTakeTheSoilsWaterAtItsSalinity)
{
    EngineScenario s = Fallow();
    s.settings.InitialWaterTableDepth = 0.0f;
    PlacedField field(s, 0.0f, 2.0f, 2.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    Probe(e).wbLayerSalt()[3] += 100.0f; // the dried pond's salt (PondUpdate)
    Probe(e).SaturatedZone();
    const float q = Probe(e).wbDrainFlow();
    ASSERT_GT(q, 0.0f);
    EXPECT_NEAR(Probe(e).day().Qd, 2.0f * q, 1e-4f * q);
}

// Without the interception rule irrigation water enters neither the canopy nor the curve number:
// on a day the canopy holds back 60 of 100 mm of rain, the curve number runs off no more than the
// 40 mm of rain that reached the ground, and the 82 mm of irrigation reach the top soil with their
// salt. (The runoff was bounded by the irrigation and the rain together, ran 82 mm of irrigation
// water off without its salt, and left the salt in a top soil that had none of the water.)
TEST(EngineSaltWithItsWater, WithoutTheInterceptionRuleTheCurveNumberRunsOffRainAlone)
{
    PlacedField field(Fallow(), 1.0f, 2.0f, 2.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    EngineProbe p = Probe(e);
    ASSERT_FALSE(p.wbIrrigationRules().Interception);
    p.wbLayerWaterFraction()[0] = p.wbSoil().Saturation; // a wet top soil runs most of the rain off
    p.wbRainfall() = 100.0f;
    p.wbInterception() = 60.0f;
    p.wbIrrigation() = 82.0f;
    p.day().ECirr = 4.0f;
    p.RunoffStep();
    EXPECT_FLOAT_EQ(p.wbSurfaceRunoff()[1], 40.0f);
    EXPECT_EQ(p.day().RsRunoff, 0.0f);
}

// A fallow field without drains, saturated to the surface at 8 dS/m, takes 10 mm of percolation at
// 2 dS/m and overflows them: the water that rises from the saturated zone is the zone's water, well
// mixed with the inflow, and takes its salinity over the brim. (It took the inflow's, 2 dS/m, and the
// soil kept the salt of the water that left it.)
TEST(EngineSaltWithItsWater, WaterRisenFromTheSaturatedZoneOverflowsAtTheZonesSalinity)
{
    EngineScenario s = Fallow();
    s.drainage.Installed = false;
    s.settings.InitialWaterTableDepth = 0.0f;
    PlacedField field(s, 0.0f, 8.0f, 8.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    const float water = Probe(e).wbLayerStore()[4];
    const float salt = Probe(e).wbLayerSalt()[4];
    Probe(e).day().Q = 10.0f;
    Probe(e).ECq() = 2.0f;
    Probe(e).SaturatedZone();
    ASSERT_FLOAT_EQ(Probe(e).wbSurfaceRunoff()[2], 10.0f);
    const float mixed = (salt + 20.0f) / (water + 10.0f);
    EXPECT_NEAR(Probe(e).day().RsOverflowStore, 10.0f * mixed, 1e-3f);
    EXPECT_GT(Probe(e).day().RsOverflowStore, 75.0f);
    EXPECT_NEAR(Salinity(e, 4), mixed, 1e-5f);
    EXPECT_EQ(Probe(e).wbPondSalt(), 0.0f);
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

namespace fluvo::model::engine::test {

namespace {

//! The ECe that store i's salt gives its soil: its salt over its thickness times the paste.
float ECeOfSalt(WaterBalance& e, size_t i)
{
    return Probe(e).wbLayerSalt()[i] / (Probe(e).wbLayerThickness()[i] * Probe(e).wbSoil().SaturatedPaste);
}

//! A fallow field of one salinity `ec` [dS/m] placed with a crop's roots `root` [m] deep in it, over
//! a water table at `wt` [m].
struct RootedField : PlacedField
{
    RootedField(float ec, float root, float wt) : PlacedField(Fallow(), 1.0f, ec, ec)
    {
        if (!placed)
            return;
        Probe(e).CropInGround() = true;
        Probe(e).RootDepth() = root;
        Place(e, wt, ec, ec);
    }
};

} // namespace

// The water table falls from 5 cm under the surface of a soil just flooded, past the top soil, under
// the drains and the seepage's outflow: the soil it left keeps its water at field capacity with its
// salt, and every store's ECe at the day's end is its salt over its soil, of the water fraction the
// move left. (The ECe was worked out before the water fractions were: the top soil showed that of
// saturated soil, half as salty again as its salt's.)
TEST(EngineShownSalinity, TheECeIsOfTheStoresAfterTheWaterTableMoved)
{
    PlacedField field(Fallow(), 0.05f, 2.0f, 2.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    const float saturation = Probe(e).wbSoil().Saturation;
    Probe(e).wbLayerWaterFraction()[0] = saturation;
    Probe(e).wbLayerStore()[0] = saturation * Probe(e).wbLayerThickness()[0];
    Probe(e).wbLayerSalt()[0] = 2.0f * Probe(e).wbLayerStore()[0];
    Probe(e).UpdateSalinity();
    Probe(e).TotalSalt() = Probe(e).SaltSum();
    Probe(e).seepageRate() =
        -0.2f * (Probe(e).wbSoil().Saturation - Probe(e).wbSoil().FieldCapacity) * 1000.0f;
    Probe(e).SaturatedZone();
    Probe(e).EndOfDayRefresh();
    ASSERT_GT(Probe(e).wbWaterTableDepth(), 0.2f);
    for (size_t i = 0; i < 5; ++i) {
        if (!(Probe(e).wbLayerThickness()[i] > 0.01f))
            continue;
        SCOPED_TRACE(i);
        EXPECT_NEAR(Probe(e).LayerECe()[i], ECeOfSalt(e, i), 1e-5f * ECeOfSalt(e, i));
    }
}

// Evaporation dried the top soil to half a millimetre of water: it still holds its salt, whose ECe it
// shows, and the crop's salt stress reads. (A store of less than 1 mm of water showed ECe 0.)
TEST(EngineShownSalinity, ADriedTopSoilShowsTheECeOfItsSalt)
{
    PlacedField field(Fallow(), 1.0f, 2.0f, 2.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    Probe(e).wbLayerStore()[0] = 0.5f;
    Probe(e).EndOfDayRefresh();
    Probe(e).RangeChecks();
    ASSERT_FALSE(e.outcome().stopped());
    StoreValues ec{};
    StoreValues ece{};
    Probe(e).ShownSalinities(ec, ece);
    EXPECT_GT(ece[0], 0.0f);
    EXPECT_NEAR(ece[0], ECeOfSalt(e, 0), 1e-5f * ece[0]);
}

// A water table 8 micrometres under the top soil, over roots 0.5 m deep, leaves the root zone a
// sliver too thin to hold soil: the day shows the root zone as the crop feels it, the top soil and
// the saturated soil the roots reach, not the sliver's nothing. (It showed 0.00 beside a salt stress.)
TEST(EngineShownSalinity, ARootZoneTooThinToHoldSoilShowsTheSoilTheRootsReach)
{
    RootedField field(3.0f, 0.5f, 0.150008f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    ASSERT_GT(Probe(e).wbLayerThickness()[1], 0.0f);
    ASSERT_LE(Probe(e).wbLayerThickness()[1], 0.01f);
    Probe(e).wbLayerSalt()[1] = Probe(e).wbLayerStore()[1] = 0.0f;
    Probe(e).UpdateSalinity();
    StoreValues ec{};
    StoreValues ece{};
    Probe(e).ShownSalinities(ec, ece);
    EXPECT_NEAR(ec[1], 3.0f, 1e-3f);
    EXPECT_GT(ece[1], ece[0]);
    EXPECT_LT(ece[1], ece[3]);
}

// The water table 0.011 mm under the surface gives the day's 7 mm of evaporation at the salinity of
// the saturated soil, 3.4 dS/m, and the salt of that water stays in the top soil, a sliver 11
// micrometres thick. The salt is real, but the sliver is no soil sample: the day shows the top soil
// as the saturated soil it lies on. (It showed the sliver's salt over its thickness, ECe 4,329.)
TEST(EngineShownSalinity, ATopSoilTooThinToBeASampleShowsTheSoilItLiesOn)
{
    EngineScenario s = Fallow();
    s.drainage.Installed = false;
    PlacedField field(s, 0.000011f, 3.4f, 3.4f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    Probe(e).ETo() = 7.0f;
    Probe(e).SoilEvaporation();
    ASSERT_GT(Probe(e).day().Ecap, 6.9f);
    Probe(e).seepageRate() = Probe(e).day().Ecap; // the water table stays where it is
    Probe(e).SaturatedZone();
    Probe(e).EndOfDayRefresh();
    Probe(e).RangeChecks();
    ASSERT_FALSE(e.outcome().stopped());
    ASSERT_LT(Probe(e).wbLayerThickness()[0], 0.02f);
    ASSERT_GT(Probe(e).wbLayerSalt()[0], 20.0f); // the evaporated water's salt
    StoreValues ec{};
    StoreValues ece{};
    Probe(e).ShownSalinities(ec, ece);
    EXPECT_EQ(ece[0], ece[4]);
    EXPECT_EQ(ec[0], ec[4]);
    EXPECT_NEAR(ec[0], 3.4f, 0.1f);
}

// Roots a millimetre deep, over a water table 1.5 mm under the surface: the roots are in a top soil
// too thin to be a soil sample, which holds the salt of 10 mm of water at 4 dS/m. The root zone shows
// the soil that holds the top soil's depth, as the top soil does. (It showed the sliver's salt over
// its thickness.)
TEST(EngineShownSalinity, RootsInsideASliverOfTopSoilShowTheSoilThatHoldsItsDepth)
{
    RootedField field(2.0f, 0.001f, 0.0015f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    Probe(e).wbLayerSalt()[0] = 40.0f;
    Probe(e).UpdateSalinity();
    StoreValues ec{};
    StoreValues ece{};
    Probe(e).ShownSalinities(ec, ece);
    EXPECT_EQ(ece[1], ece[3]);
    EXPECT_EQ(ec[1], ec[3]);
    EXPECT_EQ(ece[0], ece[3]);
}

// The water table 1.5 mm under the roots and 1.5 mm over the impermeable layer: the unsaturated zone
// and the groundwater store are both slivers too thin to be a soil sample. The unsaturated zone shows
// the soil above it, the root zone. (It showed the groundwater sliver's salinity.)
TEST(EngineShownSalinity, ASliverOverASliverOfGroundwaterShowsTheSoilAboveIt)
{
    EngineScenario s = Fallow();
    s.drainage.Installed = false;
    s.drainage.DepthToImpermeable = 0.9965f;
    s.settings.InitialWaterTableDepth = 0.5f;
    PlacedField field(s, 0.5f, 2.0f, 2.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    Probe(e).CropInGround() = true;
    Probe(e).RootDepth() = 0.9935f;
    Place(e, 0.995f, 2.0f, 8.0f);
    ASSERT_GT(Probe(e).wbLayerThickness()[2], 1.0f);
    ASSERT_LT(Probe(e).wbLayerThickness()[2], 2.0f);
    ASSERT_LT(Probe(e).wbLayerThickness()[4], 2.0f);
    StoreValues ec{};
    StoreValues ece{};
    Probe(e).ShownSalinities(ec, ece);
    EXPECT_EQ(ece[2], ece[1]);
    EXPECT_EQ(ec[2], ec[1]);
}

// A soil whose saturated paste holds a thousandth of its volume in water: its top soil of 150 mm over
// a water table 1 m deep is a soil sample all the same, and shows the ECe of its own salt. (Taken for
// a sliver, it showed the groundwater's.)
TEST(EngineShownSalinity, AStoreACentimetreThickIsASampleWhateverItsPaste)
{
    EngineScenario s = Fallow();
    s.soil.SaturatedPaste = 0.001f;
    PlacedField field(s, 1.0f, 2.0f, 5.0f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    StoreValues ec{};
    StoreValues ece{};
    Probe(e).ShownSalinities(ec, ece);
    EXPECT_NEAR(ece[0], ECeOfSalt(e, 0), 1e-5f * ece[0]);
    EXPECT_NE(ece[0], ece[4]);
}

// Roots 0.23 m deep reach the top soil, 9 mm over the water table, which holds 0.03 mm of water at
// 924 dS/m, and the saturated soil below at 2.16 dS/m: the root zone's own store holds no soil, and
// the day shows the EC of the water the roots reach, 2.44 dS/m, their salt over their water. (It
// showed the stores' ECs mixed by thickness, 38 dS/m, an EC that no water in the soil has.)
TEST(EngineShownSalinity, TheRootZonesECIsOfTheWaterTheRootsReach)
{
    RootedField field(2.16f, 0.23f, 0.009f);
    ASSERT_TRUE(field.placed);
    WaterBalance& e = field.e;
    ASSERT_EQ(Probe(e).wbLayerThickness()[1], 0.0f);
    Probe(e).wbLayerStore()[0] = 0.03f;
    Probe(e).wbLayerSalt()[0] = 0.03f * 924.0f;
    Probe(e).UpdateSalinity();
    const float below = (0.23f - 0.009f) * 1000.0f * Probe(e).wbSoil().Saturation;
    const float roots = (0.03f * 924.0f + below * 2.16f) / (0.03f + below);
    StoreValues ec{};
    StoreValues ece{};
    Probe(e).ShownSalinities(ec, ece);
    EXPECT_NEAR(ec[1], roots, 1e-4f * roots);
    EXPECT_LT(ec[1], 2.5f);
}

// Cotton with roots 12 cm deep, its top soil holding 1.1 mm or 0.3 mm of water and the salt of ECe
// 4, over a water table 1.2 m down, on a July day of 8 mm: transpiration takes the top soil's whole
// water, to a film of 1.2e-7 mm or to nothing, and the soil keeps its salt. A soil water holds no
// more salt than a saturated brine, and the rest lies precipitated in the soil: the day shows the
// top soil at the brine's EC, with a film of water or none, and its ECe that of its salt. (The film
// showed 2.6e9 dS/m, and the dry top soil 0, the EC of fresh water.)
TEST(EngineShownSalinity, ATopSoilThatTranspirationDriesShowsNoWaterSaltierThanABrine)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.crops.front().MaxRootDepth = 0.12f;
    s.settings.RunStartDate = D(2003, 7, 1);
    s.settings.RunCropAtStart = 1;
    s.settings.RunRootDepthAtStart = 0.12f;
    s.climate = Constant(s.settings.RunStartDate, 3, 8.0f, 0.0f);
    for (const float water : {1.1f, 0.3f}) {
        SCOPED_TRACE(water);
        PlacedField field(s, 1.2f, 2.0f, 2.0f);
        ASSERT_TRUE(field.placed);
        EngineProbe p = Probe(field.e);
        PlaceTopSoil(field.e, water, 4.0f * p.wbSoil().SaturatedPaste * p.wbLayerThickness()[0]);
        p.RecentInfiltration() = 30.0f;             // the crop transpires in full
        p.EvapStageOneSum() = p.wbSoil().SoilEvapU; // and the soil's evaporation is spent
        p.EvapStageTwoSum() = p.TopSoilTAM();
        p.FinishDate() = p.RunDate() + 1;
        const float salt = p.wbLayerSalt()[0];
        p.RunDay();
        ASSERT_FALSE(field.e.outcome().stopped()) << field.e.outcome().errorText();
        const DayResults& day = field.sink.days.back();
        if (water > 1.0f) {
            ASSERT_GT(day.stor[0], 0.0f);
            ASSERT_LT(day.stor[0], 1e-6f); // a film
        } else {
            ASSERT_EQ(day.stor[0], 0.0f);
        }
        EXPECT_GE(p.wbLayerSalt()[0], salt); // and the salt that the capillary rise left
        EXPECT_EQ(day.EC[0], 250.0f);
        EXPECT_NEAR(day.ECs[0], ECeOfSalt(field.e, 0), 1e-5f * day.ECs[0]);
        EXPECT_LT(day.ECs[0], 5.0f);
    }
}

// A loam whose saturated paste holds as much water as the soil (1.0, the most the stored ranges
// allow), started at ECe 150 everywhere, the water table 1 m down over drains at 1.5 m, on ten days
// without weather: the saturated zone's water is at 150 x 1.0 / 0.45 = 333 dS/m from the start,
// beyond any brine, and the drains take it. The salt that leaves with their water is the store's
// own, at its own salinity; the day shows the drain water no saltier than a saturated brine, in the
// controlled-drainage results too. (It showed 333 dS/m.)
TEST(EngineShownSalinity, DrainWaterBeyondABrineLeavesWithItsSaltAndShowsABrine)
{
    EngineScenario s = Fallow();
    s.soil.SaturatedPaste = 1.0f;
    s.settings.WaterTableAtDrainDepth = false;
    s.settings.InitialWaterTableDepth = 1.0f;
    s.settings.InitialAtFieldCapacity = true;
    s.settings.InitialECeRootzone = s.settings.InitialECeSaturatedZone = s.settings.InitialECeGroundwater =
        150.0f;
    s.settings.RunFinishDate = s.settings.RunStartDate + 9;
    s.climate = Constant(s.settings.RunStartDate, 10, 0.0f, 0.0f);
    const float saturated = 150.0f * s.soil.SaturatedPaste / s.soil.Saturation; // its water's EC
    TableCdData cd;
    cd.rows[s.settings.RunStartDate].weir = "OPEN";
    VectorCdResultsSink cdResults;
    RunContext context;
    context.cdData = &cd;
    context.cdResults = &cdResults;
    for (const bool variant : {false, true}) {
        SCOPED_TRACE(variant ? "controlled-drainage variant" : "ordinary run");
        EngineRun run(s, true, true, true, variant ? context : RunContext{});
        ASSERT_TRUE(run.clean());
        ASSERT_EQ(run.days().size(), 10u);
        for (size_t i = 0; i < run.days().size(); ++i) {
            const DayResults& day = run.days()[i];
            const DayBalance& balance = run.sink->balances[i];
            ASSERT_GT(day.DrainFlow, 0.0f) << i;
            EXPECT_NEAR(balance.drainSalt / day.DrainFlow, saturated, 1e-4f * saturated) << i;
            EXPECT_EQ(day.ECd, 250.0f) << i;
            if (variant) {
                EXPECT_EQ(cdResults.days.at(i).CD_dws, 250.0f) << i;
            }
        }
    }
}

} // namespace fluvo::model::engine::test
