// Whole runs through a sink that checks every day's physical invariants from the handed values; the
// engine's own daily water and salt checks stop any run that breaks them.
#include "EngineRun.h"
#include "model/CropCalendar.h"

#include <functional>

namespace fluvo::model::engine::test {

namespace {

struct WholeRunCase
{
    const char* name;
    std::function<EngineScenario()> scenario;
    bool irrigation = true;
    bool drainage = true;
    bool salinity = true;
    //! What the run must show besides passing every check (so that the case runs what it names).
    std::function<void(const EngineRun&)> shows = [](const EngineRun&) {};
};

using R = const DayResults&;

EngineScenario Years(EngineScenario s, int years)
{
    const int start = s.settings.RunStartDate;
    const int finish =
        D(platform::yearOf(start) + years, platform::monthOf(start), platform::dayOf(start)) - 1;
    s.settings.RunFinishDate = finish;
    s.climate = Maricopa(start, finish - start + 1);
    return s;
}

//! Rain of `mm` every `every` days on top of the Maricopa weather.
EngineScenario Wetter(EngineScenario s, float mm, int every)
{
    for (size_t i = 0; i < s.climate.Rainfall.size(); i += static_cast<size_t>(every))
        s.climate.Rainfall[i] += mm;
    return s;
}

//! The cotton from 1 August, day 114 of its season with its roots at 1.2 m, for `days` days of a
//! constant climate.
EngineScenario CottonFromAugust(EngineScenario s, int days, float et, float rain)
{
    s.settings.RunStartDate = D(2003, 8, 1);
    s.settings.RunFinishDate = s.settings.RunStartDate + days - 1;
    s.settings.RunCropAtStart = 1;
    s.settings.RunRootDepthAtStart = 1.2f;
    s.climate = Constant(s.settings.RunStartDate, days, et, rain);
    return s;
}

//! Drains at 0.5 m over an impermeable layer at 1 m: a saturated zone half a metre thick.
EngineDrainage ShallowDrains()
{
    EngineDrainage d = Drains(0.5f);
    d.DepthToImpermeable = 1.0f;
    return d;
}

//! Cotton and a wheat whose season crosses the year end, from a fallow 1 July.
EngineScenario TwoCrops()
{
    EngineScenario s = CottonOnMaricopa(1);
    s.crops = {Cotton(), Wheat()};
    s.crops[0].PlantingDate = 130; // after the wheat's harvest
    s.settings.RunStartDate = D(2003, 7, 1);
    s.settings.RunFinishDate = D(2004, 6, 30);
    s.climate = Maricopa(s.settings.RunStartDate, 366);
    return s;
}

EngineScenario RiceAndWheat()
{
    EngineScenario s = CottonOnMaricopa(1);
    s.crops = {Rice(), Wheat()};
    s.settings.InitialWaterTableDepth = 1.0f;
    return s;
}

EngineScenario PondedStart()
{
    EngineScenario s = RiceAndWheat();
    s.settings.RunStartDate = D(2003, 9, 1);
    s.settings.RunFinishDate = D(2004, 8, 31);
    s.climate = Maricopa(s.settings.RunStartDate, 366);
    s.settings.InitialWaterTableDepth = -0.04f;
    s.settings.RunCropAtStart = 1;
    s.settings.RunRootDepthAtStart = 0.5f; // past the day of maximum root depth
    return s;
}

EngineScenario ShallowWet()
{
    EngineScenario s = Wetter(CottonOnMaricopa(1), 40.0f, 5);
    s.settings.InitialWaterTableDepth = 0.8f;
    s.drainage = Drains(1.2f, 60.0f);
    return s;
}

EngineScenario NoDrainsSeepage()
{
    EngineScenario s = CottonOnMaricopa(1);
    s.drainage.Installed = false;
    s.drainage.seepage = true;
    s.drainage.SeepageRate = 1.0f;
    s.settings.InitialWaterTableDepth = 3.0f;
    return s;
}

EngineScenario Tubewells()
{
    EngineScenario s = Wetter(CottonOnMaricopa(1), 30.0f, 7);
    s.drainage.Installed = false;
    s.drainage.Tubewells = true;
    s.drainage.TubewellsRate = 2.0f;
    s.settings.InitialWaterTableDepth = 1.5f;
    return s;
}

EngineScenario AtDrainDepth()
{
    EngineScenario s = Wetter(CottonOnMaricopa(1), 25.0f, 10);
    s.settings.WaterTableAtDrainDepth = true;
    s.settings.InitialAtFieldCapacity = false;
    s.settings.InitialMoistureProfile = {0.25f, 0.28f, 0.33f};
    s.settings.InitialSalinityProfile = {3.0f, 3.5f, 4.0f, 5.0f, 6.0f};
    return s;
}

const WholeRunCase kCases[] = {
    {"Fallow", Fallow, true, true, true,
     [](const EngineRun& r) {
         EXPECT_TRUE(r.all([](R d) { return d.CROP == 0 && d.Irrigation == 0.0f && d.RootDepth == 0.0f; }));
     }},
    {"Cotton", [] { return CottonOnMaricopa(1); }, true, true, true,
     [](const EngineRun& r) {
         EXPECT_TRUE(r.any([](R d) { return d.CROP == 1 && d.Irrigation > 0.0f; }));
         EXPECT_TRUE(r.any([](R d) { return d.SalPercent < 1.0f || d.mcStress < 1.0f; }));
     }},
    {"CottonAndYearCrossingWheat", TwoCrops, true, true, true,
     [](const EngineRun& r) {
         EXPECT_TRUE(r.any([](R d) { return d.CROP == 2 && platform::monthOf(d.NewDate) == 1; }));
         EXPECT_TRUE(r.any([](R d) { return d.CROP == 1; }));
     }},
    {"RiceWithPondingAndWheat", RiceAndWheat, true, true, true,
     [](const EngineRun& r) {
         EXPECT_TRUE(r.any([](R d) { return d.CROP == 1 && d.WaterTableDepth < -0.01f; }));
         EXPECT_TRUE(r.all([](R d) { return d.WaterTableDepth >= -0.1001f; })); // MaxPond 100 mm
     }},
    {"PondedStartWithRiceInTheGround", PondedStart, true, true, true,
     [](const EngineRun& r) {
         EXPECT_LT(r.days().front().WaterTableDepth, 0.0f);
         EXPECT_EQ(r.days().front().CROP, 1);
     }},
    {"ShallowWaterTableWetYears", ShallowWet, true, true, true,
     [](const EngineRun& r) {
         EXPECT_TRUE(r.any([](R d) { return d.DrainFlow > 0.0f && d.ECd > 0.0f; }));
         EXPECT_TRUE(r.any([](R d) { return d.WaterTableDepth < 1.25f; }));
         EXPECT_TRUE(r.any([](R d) { return d.WaterTableDepth > 1.25f; }));
     }},
    {"NoDrainsWithSeepage", NoDrainsSeepage, true, true, true,
     [](const EngineRun& r) {
         EXPECT_TRUE(r.all([](R d) { return d.DrainFlow == 0.0f; }));
         EXPECT_NEAR(r.sink->seepageTotal, static_cast<double>(r.days().size()), 1e-3);
     }},
    {"TubewellsWithoutDrains", Tubewells, true, true, true,
     [](const EngineRun& r) {
         EXPECT_NEAR(r.sink->tubewellTotal, 2.0 * static_cast<double>(r.days().size()), 1.0);
     }},
    {"StartAtDrainDepthWithProfiles", AtDrainDepth, true, true, true,
     [](const EngineRun& r) { EXPECT_NEAR(r.days().front().WaterTableDepth, 1.5f, 0.05f); }},
    {"DrainageOff", [] { return CottonOnMaricopa(1); }, true, false, true,
     [](const EngineRun& r) {
         EXPECT_TRUE(r.all([](R d) { return d.WaterTableDepth == 1000.0f; }));
         EXPECT_TRUE(r.any([](R d) { return d.DrainFlow > 0.0f; })); // deep percolation
     }},
    {"IrrigationAndSalinityOff", [] { return Wetter(CottonOnMaricopa(1), 20.0f, 6); }, false, true, false,
     [](const EngineRun& r) {
         EXPECT_TRUE(r.all([](R d) { return d.Irrigation == 0.0f && d.SalPercent == 1.0f; }));
     }},
    {"EverythingOff", TwoCrops, false, false, false},
};

} // namespace

class EngineWholeRunTable : public ::testing::TestWithParam<WholeRunCase>
{
};

TEST_P(EngineWholeRunTable, OneYearPassesEveryDailyCheck)
{
    const WholeRunCase& c = GetParam();
    const EngineScenario s = c.scenario();
    EngineRun run(s, c.irrigation, c.drainage, c.salinity);
    ASSERT_TRUE(run.clean());
    EXPECT_EQ(static_cast<int>(run.days().size()), s.settings.RunFinishDate - s.settings.RunStartDate + 1);
    c.shows(run);
}

TEST_P(EngineWholeRunTable, ThirtyYearsPassEveryDailyCheck)
{
    const WholeRunCase& c = GetParam();
    const EngineScenario s = Years(c.scenario(), 30);
    EngineRun run(s, c.irrigation, c.drainage, c.salinity);
    ASSERT_TRUE(run.clean());
    EXPECT_EQ(static_cast<int>(run.days().size()), s.settings.RunFinishDate - s.settings.RunStartDate + 1);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, EngineWholeRunTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<WholeRunCase>& i) {
                             return std::string(i.param.name);
                         });

} // namespace fluvo::model::engine::test

namespace fluvo::model::engine::test {

namespace {
//! A humid field: 30 years of De Bilt weather, wheat and a summer crop on drains.
EngineScenario DeBiltField()
{
    EngineScenario s;
    s.soil = Loam();
    s.drainage = Drains(1.0f, 20.0f);
    EngineCrop wheat = Wheat();
    wheat.PlantingDate = 290;
    wheat.HarvestDuration = 280;
    wheat.MaturityDuration = 240;
    wheat.MaxRootDuration = 150;
    EngineCrop potato = Cotton();
    potato.Name = "Potato";
    potato.PlantingDate = 215; // after the wheat; a short catch crop
    potato.HarvestDuration = 70;
    potato.MaturityDuration = 60;
    potato.FullCoverDuration = 40;
    potato.Cover20Duration = 20;
    potato.MaxRootDuration = 40;
    potato.MaxRootDepth = 0.6f;
    s.crops = {wheat, potato};
    s.climate = DeBilt(10958);
    s.settings.RunStartDate = D(1988, 1, 1);
    s.settings.RunFinishDate = D(2017, 12, 31);
    s.settings.InitialWaterTableDepth = 0.9f;
    s.settings.InitialAtFieldCapacity = true;
    s.settings.InitialECeRootzone = 1.0f;
    s.settings.InitialECeSaturatedZone = 1.5f;
    s.settings.InitialECeGroundwater = 2.0f;
    return s;
}
} // namespace

TEST(EngineWholeRunHumid, ThirtyYearsOfDeBiltPassEveryDailyCheck)
{
    const EngineScenario s = DeBiltField();
    ASSERT_EQ(s.climate.ET.size(), 10958u);
    EngineRun run(s);
    ASSERT_TRUE(run.clean());
    EXPECT_EQ(run.days().size(), 10958u);
    double drained = 0.0;
    for (const DayResults& d : run.days())
        drained += d.DrainFlow;
    EXPECT_GT(drained / 30.0, 100.0); // the drains carry a good part of the winter rain
    EXPECT_TRUE(run.any([](const DayResults& d) { return d.WaterTableDepth < 0.5f; }));
    EXPECT_TRUE(
        run.any([](const DayResults& d) { return d.CROP == 1 && platform::monthOf(d.NewDate) == 1; }));
    EXPECT_TRUE(run.any([](const DayResults& d) { return d.CROP == 2; }));
}

TEST(EngineWholeRunHumid, ThirtyYearsWithoutDrainsPondAndPassEveryDailyCheck)
{
    EngineScenario s = DeBiltField();
    s.drainage.Installed = false;
    s.drainage.DepthToImpermeable = 2.0f;
    s.crops[0].MaxPond = 30.0f;
    s.crops[1].MaxPond = 30.0f;
    s.settings.InitialWaterTableDepth = 0.3f;
    EngineRun run(s);
    ASSERT_TRUE(run.clean());
    EXPECT_EQ(run.days().size(), 10958u);
    EXPECT_TRUE(run.any([](const DayResults& d) { return d.WaterTableDepth < 0.0f; }));
}

} // namespace fluvo::model::engine::test

namespace fluvo::model::engine::test {

TEST(EngineWholeRunEvents, ACloudburstFillsTheSoilFromBelowTheDrainsAndPonds)
{
    // 1200 mm: the overflow is smaller than the groundwater store; 4000 mm: larger, and it can
    // take no more salt than the store holds, or the store would be left with negative salt.
    for (float rain : {1200.0f, 4000.0f}) {
        EngineScenario s = CottonOnMaricopa(1);
        s.crops[0].MaxPond = 100.0f; // the field holds 100 mm
        s.soil.K = 2.0f;
        s.settings.InitialWaterTableDepth = 2.0f; // below the drains at 1.55 m
        const size_t day = static_cast<size_t>(D(2003, 7, 1) - s.settings.RunStartDate);
        s.climate.Rainfall[day] = rain;
        EngineRun run(s, false, true, true);
        ASSERT_TRUE(run.clean()) << rain;
        EXPECT_GT(run.days()[day - 1].WaterTableDepth, 1.55f);
        EXPECT_FLOAT_EQ(run.days()[day].WaterTableDepth, -0.1f); // ponded to the crop's limit the same day
        EXPECT_GT(run.days()[day].SurfaceRunOff, 0.0f);
        EXPECT_NEAR(run.days()[day].stor[3], 0.45f * 1550.0f, 0.1f); // saturated from the drains up
        EXPECT_TRUE(std::all_of(run.days()[day].ECs.begin(), run.days()[day].ECs.end(),
                                [](float v) { return v >= 0.0f; }));
        EXPECT_TRUE(std::all_of(run.days()[day].EC.begin(), run.days()[day].EC.end(),
                                [](float v) { return v >= 0.0f; }));
    }
}

} // namespace fluvo::model::engine::test

namespace fluvo::model::engine::test {

// Evaporation may dry the top soil below the wilting point, but no process gives water back to
// it: without drainage the roots' share of a top soil below the wilting point was taken as a
// negative transpiration, and a top soil of hardly any available water (field capacity a
// thousandth above the wilting point) evaporated a negative amount in stage two once the first
// stage had carried the sum past that water.
TEST(EngineWholeRunEvents, ATopSoilDriedBelowTheWiltingPointGivesNoNegativeEvapotranspiration)
{
    struct Case
    {
        const char* name;
        float topSoilFraction; //!< initial water fraction of the top soil
        float fieldCapacity;
        bool drainage;
    };
    for (const Case& c : {Case{"below the wilting point, no drainage", 0.10f, 0.30f, false},
                          Case{"hardly any available water", 0.10f, 0.151f, true},
                          Case{"hardly any available water, no drainage", 0.10f, 0.151f, false}}) {
        SCOPED_TRACE(c.name);
        EngineScenario s = Fallow();
        s.soil.FieldCapacity = c.fieldCapacity;
        s.settings.InitialAtFieldCapacity = false;
        s.settings.InitialMoistureProfile = {c.topSoilFraction, 0.2f, 0.2f};
        s.settings.RunFinishDate = s.settings.RunStartDate + 29;
        s.climate = Constant(s.settings.RunStartDate, 30, 5.0f, 0.0f);
        EngineRun run(s, true, c.drainage, true);
        EXPECT_TRUE(run.clean());
        EXPECT_TRUE(run.all([](R d) { return d.ActualET >= 0.0f; }));
    }
}

// Without drainage there is no water table to make up by capillary rise what the root zone
// below the top soil does not hold: a crop over an empty root zone transpired water it did
// not have, leaving the store with less than none (the range check stopped the run).
TEST(EngineWholeRunEvents, WithoutDrainageTheRootsTakeNoMoreThanTheRootZoneHolds)
{
    EngineScenario s = CottonFromAugust(CottonOnMaricopa(1), 31, 0.0f, 0.0f);
    s.settings.InitialAtFieldCapacity = false;
    s.settings.InitialMoistureProfile = {0.1f, 0.0f, 0.3f};
    // A shower every third day: the crop transpires what just soaked in.
    for (size_t i = 0; i < 31; i += 3) {
        s.climate.ET[i] = 5.0f;
        s.climate.Rainfall[i] = 6.0f;
    }
    EngineRun run(s, false, false, true);
    ASSERT_TRUE(run.clean());
    EXPECT_TRUE(run.all([](R d) { return d.stor[1] >= 0.0f; }));
}

// With the water table held near the impermeable layer by seepage in and tubewells out, the
// groundwater store keeps a sliver of soil whose salinity is yesterday's, while the day's
// seepage brings the water that tubewells and capillary rise take: the salt they take at that
// salinity must not exceed what the store holds (it was left with -80 units, and the range
// check stopped the run).
TEST(EngineWholeRunEvents, SeepageTubewellsAndCapillaryRiseTakeNoMoreSaltThanTheGroundwaterHolds)
{
    EngineScenario s = CottonFromAugust(CottonOnMaricopa(1), 62, 10.0f, 0.0f); // to 1 October
    s.drainage = ShallowDrains();
    s.drainage.seepage = true;
    s.drainage.SeepageRate = 3.6f;
    s.drainage.Tubewells = true;
    s.drainage.TubewellsRate = 3.6f;
    s.settings.InitialWaterTableDepth = 0.6f;
    EngineRun run(s, false, true, true);
    ASSERT_TRUE(run.clean());
}

// Without drainage the roots take from the top soil what it holds above the wilting point and
// the day's water that enters it, after the day's evaporation: rain that the canopy holds or
// that runs off does not enter (daily downpours on a field that sheds them left the top soil
// with less than no water, and the range check stopped the run).
TEST(EngineWholeRunEvents, WithoutDrainageTheRootsTakeOnlyTheRainThatEntersTheTopSoil)
{
    EngineScenario s = CottonFromAugust(CottonOnMaricopa(1), 31, 8.0f, 300.0f);
    s.soil.CurveNumber = 99;
    EngineRun run(s, false, false, true);
    ASSERT_TRUE(run.clean());
    EXPECT_TRUE(run.all([](R d) { return d.stor[0] >= 0.0f; }));
}

// Salt stays in soil that holds no water. Roots that retreat from a root zone the crop has
// left without water hand its salt back with the soil, and roots that grow into a store without
// water take its salt over with the soil (the salt was left behind in a store that then lost its
// soil, and the run stopped on its salt balance).
TEST(EngineWholeRunEvents, RootsMoveTheSaltOfSoilWithoutWater)
{
    struct Case
    {
        const char* name;
        int start;
        std::array<float, 3> moisture;
    };
    for (const Case& c :
         {Case{"retreating at the harvest from a root zone without water", D(2003, 8, 1), {0.3f, 0.0f, 0.3f}},
          Case{"growing through a store without water", D(2003, 1, 1), {0.3f, 0.3f, 0.0f}}}) {
        SCOPED_TRACE(c.name);
        EngineScenario s = CottonOnMaricopa(1);
        s.soil.SoilProfile = 1.2f;
        s.settings.RunStartDate = c.start;
        if (c.start != D(2003, 1, 1)) {
            s.settings.RunCropAtStart = 1; // day 114 of the cotton, roots at 1.2 m
            s.settings.RunRootDepthAtStart = 1.2f;
        }
        s.settings.InitialAtFieldCapacity = false;
        s.settings.InitialMoistureProfile = c.moisture;
        s.settings.InitialSalinityProfile = {2.0f, 4.0f, 4.0f, 4.0f, 4.0f};
        s.climate = Constant(s.settings.RunStartDate, s.settings.RunFinishDate - s.settings.RunStartDate + 1,
                             5.0f, 0.0f);
        EngineRun run(s, false, false, true);
        EXPECT_TRUE(run.clean());
    }
}

// A profile without water that holds much salt: the roots that grow through it move the salt
// with the soil, and the day's salt balance closes within the rounding of that salt, which no
// handed EC shows (the check took its scale from the stores' water and EC, none here, and the
// rounding of 125 000 units, 0.008, failed it).
TEST(EngineWholeRunEvents, TheSaltOfAProfileWithoutWaterSetsTheScaleOfItsBalance)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.soil.SoilProfile = 2.5f;
    s.settings.InitialAtFieldCapacity = false;
    s.settings.InitialMoistureProfile = {0.0f, 0.0f, 0.0f};
    s.settings.InitialSalinityProfile = {100.0f, 100.0f, 100.0f, 100.0f, 100.0f};
    s.climate = Constant(s.settings.RunStartDate, 365, 5.0f, 0.0f);
    EngineRun run(s, false, false, true);
    EXPECT_TRUE(run.clean());
    EXPECT_NEAR(run.sink->balances.back().saltHeld, 125000.0f, 1.0f); // 2.5 m at 100 dS/m, none leached
}

// The same for a water table that rises through a store without water: the salt of the soil
// that it saturates goes to the saturated store with the soil (it stayed behind, and was lost
// with the store's last soil).
TEST(EngineWholeRunEvents, ARisingWaterTableTakesTheSaltOfSoilWithoutWater)
{
    EngineScenario s = Fallow();
    s.settings.InitialWaterTableDepth = 1.0f;
    s.settings.InitialAtFieldCapacity = false;
    s.settings.InitialMoistureProfile = {0.3f, 0.3f, 0.0f};
    s.settings.InitialSalinityProfile = {2.0f, 2.0f, 4.0f, 4.0f, 4.0f};
    s.drainage.Installed = false;
    s.drainage.seepage = true;
    s.drainage.SeepageRate = 10.0f;
    s.settings.RunFinishDate = s.settings.RunStartDate + 89;
    s.climate = Constant(s.settings.RunStartDate, 90, 0.0f, 0.0f);
    EngineRun run(s, false, true, true);
    ASSERT_TRUE(run.clean());
    EXPECT_LT(run.days().back().WaterTableDepth, 0.15f); // risen through store 2
}

// Without drainage the soil profile's bottom is the bottom of the unsaturated stores: roots
// planted or grown below it take over the water of the soil down to it and no more (they took
// that of soil down to the root depth, more than store 2 held, and the run stopped on its
// water balance).
TEST(EngineWholeRunEvents, RootsBelowTheProfileWithoutDrainageTakeOnlyItsWater)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.soil.SoilProfile = 0.5f;
    s.crops[0].PlantingDepth = 1.0f;
    EngineRun run(s, true, false, true);
    ASSERT_TRUE(run.clean());
    const DayResults& planting = run.days()[static_cast<size_t>(D(2003, 4, 10) - s.settings.RunStartDate)];
    EXPECT_EQ(planting.RootDepth, 1.0f);
    EXPECT_EQ(planting.stor[2], 0.0f);
}

// Nor do roots that retreat from below the profile's bottom to below it hand back soil: a
// crop whose season lasts the year is harvested and sown again on one day, its roots going
// from 1.2 m back to the sowing depth of 0.8 m, both below a profile of 0.5 m (the root zone
// handed 38 % of its water to a store 2 without soil, which lost it).
TEST(EngineWholeRunEvents, RootsRetreatingBelowTheProfileWithoutDrainageHandBackNoSoil)
{
    EngineScenario s = CottonOnMaricopa(2);
    s.soil.SoilProfile = 0.5f;
    s.crops[0].PlantingDepth = 0.8f;
    s.crops[0].HarvestDuration = 365;
    EngineRun run(s, false, false, true);
    ASSERT_TRUE(run.clean());
    EXPECT_TRUE(run.any([](R d) { return d.NewDate > D(2004, 1, 1) && d.RootDepth == 0.8f; }));
}

// Roots that reach below the water table take their water from it by capillary rise, and a
// bare share of the ground evaporates from it too; together they take no more than the
// drainable water above the impermeable layer, and tubewells (as the drains and a lateral
// outflow) only what is left (a dry August drew the water table of a field with its
// impermeable layer at 1 m, under cotton rooted to 1.2 m, below the layer).
TEST(EngineWholeRunEvents, CapillaryRiseAndEvaporationEmptyTheWaterTableNoFurtherThanTheImpermeableLayer)
{
    EngineScenario s = CottonFromAugust(CottonOnMaricopa(1), 31, 10.0f, 0.0f);
    s.drainage = ShallowDrains();
    s.settings.InitialWaterTableDepth = 0.6f;
    for (bool tubewells : {false, true}) {
        SCOPED_TRACE(tubewells ? "tubewells" : "no tubewells");
        s.drainage.Tubewells = tubewells;
        s.drainage.TubewellsRate = 10.0f;
        EngineRun run(s, false, true, true);
        ASSERT_TRUE(run.clean());
        EXPECT_TRUE(run.any([](R d) { return d.WaterTableDepth == 1.0f; }));
    }
}

// Under 100 m of a very porous soil the groundwater store holds some 97 000 mm, and the
// single-precision moves of its water and of the water table drifted apart a rounding a day
// while tubewells drew the water table down, until the range check stopped the run (after
// 325 days): the water table now stays where the store's water puts it.
TEST(EngineWholeRunEvents, TubewellsUnderADeepProfileRunAYearWithoutDrift)
{
    EngineScenario s = Fallow();
    s.soil.Saturation = 0.99f;
    s.soil.FieldCapacity = 0.79f;
    s.drainage.DepthToImpermeable = 100.0f;
    s.drainage.Tubewells = true;
    s.drainage.TubewellsRate = 4.0f;
    s.settings.WaterTableAtDrainDepth = true;
    s.climate = Constant(s.settings.RunStartDate, 365, 0.0f, 0.0f);
    EngineRun run(s, false, true, false);
    ASSERT_TRUE(run.clean());
    EXPECT_GT(run.days().back().WaterTableDepth, 8.0f); // from the drains at 1.5 m
}

// Above the drains the same drift left store 3 with less water than its soil: when a slow
// fall of the water table (tubewells drawing a little more than the seepage brings) thinned
// it to nothing, the last day's fall took more than it held, and the range check stopped the
// run on a store with less than no water and salt.
TEST(EngineWholeRunEvents, ASlowlyFallingWaterTableEmptiesTheStoreAboveTheDrainsExactly)
{
    EngineScenario s = CottonOnMaricopa(2);
    s.crops.clear();
    s.soil.Saturation = 0.989f;
    s.soil.FieldCapacity = 0.1661f;
    s.soil.PWP = 0.024f;
    s.drainage = Drains(4.786f, 120.0f);
    s.drainage.Size = 1.0f; // the drain level 0.5 m below the drain depth, where the run starts
    s.drainage.DepthToImpermeable = 100.0f;
    s.drainage.seepage = true;
    s.drainage.SeepageRate = 9.141f;
    s.drainage.Tubewells = true;
    s.drainage.TubewellsRate = 10.0f;
    s.settings.WaterTableAtDrainDepth = true;
    s.climate = Constant(s.settings.RunStartDate, 731, 0.0f, 0.0f);
    EngineRun run(s, false, true, true);
    ASSERT_TRUE(run.clean());
    EXPECT_GT(run.days().back().WaterTableDepth, 5.3f); // below the drains
}

// A water table that rises in a day from below the drains to above them hands the saturated
// soil below the drain level to the groundwater store, store 2's slice and then store 1's. The
// depth reached by store 2's slice can round a hair above the roots, and store 1's slice was
// then skipped: its water stayed in store 3, which was left holding more than saturated soil
// (a 500 mm downpour on a field with its water table 6 m down stopped on the range check).
TEST(EngineSaturatedZone, AWaterTableRisingPastTheDrainsHandsAllTheSoilBelowThemToTheGroundwater)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.drainage = Drains(0.5f);
    s.drainage.Size = 1.0f; // drain level 1 m
    s.drainage.DepthToImpermeable = 30.0f;
    const float wt0 = 3.33f; // store 2's slice ends a hair above the roots at 1.2 m
    s.settings.InitialWaterTableDepth = wt0;
    AfterFirstDay first(s, false, true, true);
    ASSERT_FALSE(first.e.outcome().stopped());
    WaterBalance& e = first.e;
    Probe(e).RootDepth() = 1.2f;
    Probe(e).wbWaterTableDepth() = Probe(e).WT0() = wt0;
    SetLayerThickness(wt0, Probe(e).RootDepth(), 0.15f, Probe(e).wbLayerThickness().data(),
                      Probe(e).wbLayerBottom().data());
    for (int i = 0; i < 3; ++i) {
        Probe(e).wbLayerWaterFraction()[static_cast<size_t>(i)] = 0.3f;
        Probe(e).wbLayerStore()[static_cast<size_t>(i)] =
            0.3f * Probe(e).wbLayerThickness()[static_cast<size_t>(i)];
    }
    Probe(e).wbLayerStore()[3] = 0.0f;
    Probe(e).wbLayerStore()[4] = 0.45f * (30.0f - wt0) * 1000.0f;
    Probe(e).day().Q = 0.15f * (wt0 - 0.8f) * 1000.0f; // fills the drainable pores up to 0.8 m
    Probe(e).SaturatedZone();
    EXPECT_NEAR(Probe(e).wbWaterTableDepth(), 0.8f, 1e-4f);
    EXPECT_NEAR(Probe(e).wbLayerStore()[3], 0.45f * 200.0f, 0.01f);  // saturated from 0.8 m to the drains
    EXPECT_NEAR(Probe(e).wbLayerStore()[4], 0.45f * 29000.0f, 0.1f); // and from the drains down
}

// A pond of 40 mm at 2 dS/m stands on a saturated soil without drains, and tubewells pump 20 mm
// from below: the pond sinks halfway into the soil, and half its salt goes down with its water
// (it kept all of it, and the soil under a paddy was leached by salt-free water).
TEST(EngineSaturatedZone, APondThatSinksHalfwayTakesHalfItsSaltDown)
{
    EngineScenario s = Fallow();
    s.drainage.Installed = false;
    s.settings.InitialWaterTableDepth = -0.04f;
    AfterFirstDay first(s, false, true, true);
    ASSERT_FALSE(first.e.outcome().stopped());
    WaterBalance& e = first.e;
    Probe(e).wbWaterTableDepth() = Probe(e).WT0() = -0.04f;
    Probe(e).wbPondSalt() = 80.0f;
    Probe(e).tubewellsRate() = 20.0f;
    Probe(e).wbCrop().MaxPond = 100.0f; // the pond stays
    Probe(e).wbSurfaceRunoff() = {0.0f, 0.0f, 0.0f};
    const float groundwater = Probe(e).wbLayerSalt()[4];
    Probe(e).SaturatedZone();
    ASSERT_FLOAT_EQ(Probe(e).wbTubewellFlow(), 20.0f);
    EXPECT_NEAR(Probe(e).wbWaterTableDepth(), -0.02f, 1e-6f);
    EXPECT_NEAR(Probe(e).wbPondSalt(), 40.0f, 1e-3f);
    EXPECT_NEAR(Probe(e).wbLayerSalt()[4] + Probe(e).day().St, groundwater + 40.0f, 1e-2f);
}

// Soil evaporation takes no more than the top soil holds; a top soil emptied the day before
// can hold a rounding crumb below 0 (-2e-10 mm under a rice crop), which is no water to
// evaporate (the day's evapotranspiration came out a crumb below 0).
TEST(EngineEvaporation, ATopSoilHoldingACrumbBelowZeroEvaporatesNothing)
{
    AfterFirstDay first(Fallow(), true, true, true);
    ASSERT_FALSE(first.e.outcome().stopped());
    WaterBalance& e = first.e;
    Probe(e).day().Es = 1.0f;
    Probe(e).wbLayerStore()[0] = -2.3e-10f;
    Probe(e).Transpiration();
    EXPECT_EQ(Probe(e).day().Es, 0.0f);
    EXPECT_GE(Probe(e).wbActualET(), 0.0f);
}

// Nor do the roots take water from such a crumb: over drains, the top soil's share of the
// transpiration beyond what it holds goes to capillary rise, and a top soil holding -1.6e-7 mm
// was left a share of -1.6e-7 mm (the day's evapotranspiration came out below 0; found by the
// fuzz target).
TEST(EngineEvaporation, RootsTakeNothingFromATopSoilHoldingACrumbBelowZero)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.settings.RunStartDate = D(2003, 8, 1);
    s.settings.RunCropAtStart = 1;
    s.settings.RunRootDepthAtStart = s.crops[0].MaxRootDepth;
    s.climate = Maricopa(s.settings.RunStartDate, 1);
    AfterFirstDay first(s, false, true, true);
    ASSERT_FALSE(first.e.outcome().stopped()) << first.e.outcome().errorText();
    WaterBalance& e = first.e;
    Probe(e).ETo() = 5.0f;
    Probe(e).wbLayerStore()[0] = -1.63912773e-07f;
    Probe(e).wbLayerWaterFraction()[0] = -1.09275178e-09f;
    Probe(e).Transpiration();
    EXPECT_GT(Probe(e).day().Tp, 0.0f);
    EXPECT_GE(Probe(e).day().Ttop, 0.0f);
    EXPECT_GE(Probe(e).wbActualET(), 0.0f);
}

// A pond that dries up takes the rest of its evaporation from the water table, but no more
// than the drainable water above the impermeable layer holds (a soil draining a thousandth of
// its volume over a layer at 1 m holds 1 mm; 5 mm drew the water table 4 m below the layer).
TEST(EngineEvaporation, APondDryingUpTakesNoMoreThanTheSoilBelowCanGive)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.crops = {Rice()};
    s.soil.FieldCapacity = 0.449f;
    s.drainage = ShallowDrains();
    s.settings.RunStartDate = D(2003, 7, 1);
    s.settings.RunFinishDate = D(2003, 7, 10);
    s.settings.RunCropAtStart = 1;
    const EngineCrop& rice = s.crops[0];
    s.settings.RunRootDepthAtStart = model::RootDepthOnDay(
        s.settings.RunStartDate - model::SeasonStartDate(rice.PlantingDate, s.settings.RunStartDate),
        rice.PlantingDepth, rice.MaxRootDuration - 1, rice.MaxRootDepth);
    s.settings.InitialWaterTableDepth = -0.005f; // 5 mm of water standing
    s.climate = Constant(s.settings.RunStartDate, 10, 10.0f, 0.0f);
    EngineRun run(s, false, true, true);
    ASSERT_TRUE(run.clean());
    EXPECT_GE(run.days().front().WaterTableDepth, 0.0f); // the pond dried on the first day
}

// A pond that drains away in a day lets the water table fall into the top soil, whose slice
// takes the salt of its whole depth of water; a thin, dry store above the drains can hold less
// (a soil of 10 % saturation over drains at 0.5 m, 20 m apart: the 63 mm slice took the salt of
// 63 mm of water from a store of 49 mm, which went 156 units below 0 and stopped the run). The
// store gives no more salt than it holds.
TEST(EngineWholeRunEvents, APondDrainingIntoTheTopSoilTakesNoMoreSaltThanTheStoreHolds)
{
    EngineScenario s = Fallow();
    s.soil.Saturation = 0.10f;
    s.soil.FieldCapacity = 0.05f;
    s.soil.PWP = 0.02f;
    s.drainage = ShallowDrains();
    s.drainage.Spacing = 20.0f;
    s.settings.InitialWaterTableDepth = -0.005f; // 5 mm of water standing
    s.settings.RunFinishDate = s.settings.RunStartDate;
    s.climate = Constant(s.settings.RunStartDate, 1, 10.0f, 0.0f);
    EngineRun run(s, false, true, true);
    ASSERT_TRUE(run.clean());
    ASSERT_EQ(run.days().size(), 1u);
    const DayResults& day = run.days()[0];
    EXPECT_GT(day.WaterTableDepth, 0.05f); // fallen from the pond into the top soil
    EXPECT_LT(day.WaterTableDepth, 0.15f);
    for (float ec : day.EC)
        EXPECT_GE(ec, 0.0f);
}

// Drains that lie on the impermeable layer leave the groundwater store no soil and no water;
// the salt of the seepage went to it all the same, where no handed store showed it (a field
// under 363 mm of seepage of 1000 dS/m kept 363 130 units in a store of no water, and the
// day's salt balance then failed on the rounding of that hidden salt). It goes with its water.
TEST(EngineWholeRunEvents, SeepageOverDrainsOnTheImpermeableLayerKeepsItsSaltInSight)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.drainage = ShallowDrains();
    s.drainage.Size = 1.0f; // the drain level, 0.5 m + half the pipe, on the layer at 1 m
    s.drainage.seepage = true;
    s.drainage.SeepageRate = 5.0f;
    s.crops[0].IrrigationPlan.WaterSalinity = 2.0f;
    s.settings.InitialWaterTableDepth = 0.6f;
    s.settings.RunFinishDate = s.settings.RunStartDate + 29;
    EngineRun run(s, false, true, true);
    ASSERT_TRUE(run.clean());
    const auto handed = [](const DayResults& d) {
        double salt = 0.0;
        for (size_t i = 0; i < 5; ++i)
            salt += double(d.EC[i]) * d.stor[i];
        return salt;
    };
    double change = 0.0;
    for (size_t i = 1; i < run.sink->balances.size(); ++i)
        change += run.sink->balances[i].saltChange;
    ASSERT_GT(change, 100.0); // the seepage brings 10 units a day
    EXPECT_NEAR(handed(run.days().back()) - handed(run.days().front()), change, 0.01);
}

// Drains on the impermeable layer with the water table on the layer: neither saturated store has
// soil, and the salt lies in the stores above. One irrigation of 375 mm at 4 dS/m fills the
// profile and overflows. The salt of the profile gathered in the store below the drains, which has
// no soil and held a rounding of water, and the overflow was salted at its salinity (about 5e8
// dS/m): it carried all the profile's salt and the day's. The overflow is salted at the salinity
// of a store with soil or of the water that came in, and the profile keeps the rest.
TEST(EngineWholeRunEvents, AProfileFilledOverDrainsOnTheLayerKeepsItsSaltFromTheOverflow)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.drainage = Drains(1.7f);
    s.drainage.Size = 1.0f; // the drain level, 1.7 m + half the pipe, on the layer at 2.2 m
    s.drainage.DepthToImpermeable = 2.2f;
    s.soil.Saturation = 0.4f;
    s.soil.K = 1.0f; // the irrigation passes the top soil in a day
    s.settings.InitialWaterTableDepth = 2.2f;
    s.settings.InitialECeRootzone = 8.0f;
    EnginePlan& plan = s.crops[0].IrrigationPlan;
    plan = EnginePlan{};
    plan.GridActive = true;
    plan.Applications = {{1, 375}};
    plan.WaterSalinity = 4.0f;
    s.settings.RunStartDate = D(2003, 4, 9); // the day before the planting
    s.settings.RunFinishDate = s.settings.RunStartDate + 2;
    s.climate = Constant(s.settings.RunStartDate, 3, 2.0f, 0.0f);
    EngineRun run(s, true, true, true);
    ASSERT_TRUE(run.clean());
    const DayResults& before = run.days()[0];
    const DayResults& day = run.days()[1];
    const DayBalance& balance = run.sink->balances[1];
    ASSERT_EQ(day.Irrigation, 375.0f);
    ASSERT_GT(day.SurfaceRunOff, 100.0f) << "the profile fills and overflows";
    // the saltiest water of the field that day: the irrigation's, or a store with soil's
    float saltiest = plan.WaterSalinity;
    for (const DayResults* d : {&before, &day})
        for (size_t i = 0; i < 5; ++i)
            if (d->thickness[i] - (i > 0 ? d->thickness[i - 1] : 0.0f) > 1e-5f)
                saltiest = std::max(saltiest, d->EC[i]);
    EXPECT_LE(balance.runoffSalt, day.SurfaceRunOff * saltiest * 1.0001f);
    const double heldBefore = run.sink->balances[0].saltHeld;
    EXPECT_GT(balance.saltHeld, 0.5 * (heldBefore + balance.saltIn)) << "the profile keeps its salt";
}

// Capillary rise is limited by what the pond and the drainable water above the impermeable
// layer hold, but the pond can overflow later the same day: a start under a metre of water that
// the crop lets stand no deeper than 0 mm overflowed whole, and the capillary rise counted on
// it drew the water table of a soil draining 0.4 % of its volume 4 m below a layer at 1 m. The
// saturated zone now gives what it holds, and the crop goes short of the rest.
TEST(EngineWholeRunEvents, CapillaryRiseCountedOnAPondThatOverflowsTakesOnlyWhatIsLeft)
{
    EngineScenario s = CottonFromAugust(CottonOnMaricopa(1), 10, 24.0f, 0.0f);
    s.soil.FieldCapacity = 0.448f;
    s.drainage = ShallowDrains();
    s.crops[0].MaxPond = 0.0f;
    s.crops[0].ReduceETExcessWater = false;    // a crop that transpires in standing water
    s.settings.InitialWaterTableDepth = -1.0f; // a metre of water standing
    EngineRun run(s, false, true, true);
    ASSERT_TRUE(run.clean());
}

// The roots' transpiration divides between the top soil and the root zone below it by what
// each holds above the wilting point; with almost nothing below, the top soil's share can round
// a hair past the whole, and the root zone's came out a hair below 0 (-5e-10 mm, found by the
// fuzz target). Over many such days none is below 0.
TEST(EngineEvaporation, TheRootZonesShareOfTranspirationIsNeverBelowZero)
{
    AfterFirstDay first(CottonOnMaricopa(1), false, false, false);
    ASSERT_FALSE(first.e.outcome().stopped());
    WaterBalance& e = first.e;
    Probe(e).wbCrop().Kc = 1.0f;
    Probe(e).CropCover() = 1.0f;
    Probe(e).MulchFactor() = 0.0f;
    Probe(e).RootDepth() = 0.5f;
    Probe(e).wbLayerThickness() = {150.0f, 350.0f, 2500.0f, 0.0f, 0.0f};
    Probe(e).Deficit() = Probe(e).DeficitAboveWT() = 10.0f;
    Probe(e).EAM() = Probe(e).TAM() = 100.0f;
    int below = 0;
    for (int k = 0; k < 2000; ++k) {
        Probe(e).clearDay();
        Probe(e).ETo() = 1.0f + 0.0137f * static_cast<float>(k);
        Probe(e).RecentInfiltration() = 100.0f;
        Probe(e).wbLayerWaterFraction()[0] = 0.2f + 0.0001f * static_cast<float>(k % 97);
        Probe(e).wbLayerWaterFraction()[1] = Probe(e).wbSoil().PWP + 1e-6f * static_cast<float>(k % 13);
        Probe(e).wbLayerStore()[1] = Probe(e).wbLayerWaterFraction()[1] * 350.0f;
        Probe(e).Transpiration();
        below += Probe(e).day().Troot < 0.0f ? 1 : 0;
    }
    EXPECT_EQ(below, 0);
}

// Roots that deepen take over store 2's soil with its water, at store 2's water fraction; the
// root zone's own fraction, still yesterday's, then overstates its water. The root zone gives
// the roots at most the water it holds (a wet sliver of root zone grown into dry soil gave 5.7
// mm of the 3.2 it held, and the range check stopped the run); capillary rise gives the rest.
TEST(EngineEvaporation, TheRootZoneGivesNoMoreThanItHoldsAfterTheRootsDeepened)
{
    AfterFirstDay first(CottonOnMaricopa(1), false, true, false);
    ASSERT_FALSE(first.e.outcome().stopped());
    WaterBalance& e = first.e;
    Probe(e).wbCrop().Kc = 1.1f;
    Probe(e).ETo() = 30.0f;
    Probe(e).CropCover() = 0.9f;
    Probe(e).MulchFactor() = 0.0f;
    Probe(e).RootDepth() = 0.1737f;
    Probe(e).wbWaterTableDepth() = 4.5f;
    Probe(e).wbLayerThickness() = {150.0f, 23.7f, 4326.3f, 0.0f, 0.0f};
    Probe(e).wbLayerWaterFraction() = {0.26f, 0.9f, 0.107f, 0.45f, 0.45f}; // store 1's still yesterday's
    Probe(e).wbLayerStore()[1] = 3.2f; // a wet sliver and dry soil taken over
    Probe(e).Deficit() = Probe(e).DeficitAboveWT() = 10.0f;
    Probe(e).EAM() = Probe(e).TAM() = 100.0f;
    Probe(e).RecentInfiltration() = 100.0f;
    Probe(e).Transpiration();
    EXPECT_GT(Probe(e).day().Tsoil, 3.2f);
    EXPECT_LE(Probe(e).day().Troot, 3.2f);
}

// A water table drawn down to the impermeable layer can stand a rounding below it (after a
// lateral outflow emptied the saturated zone); it has no water to evaporate (the drainable
// water below it came out a hair below 0, and so did the day's evapotranspiration).
TEST(EngineEvaporation, AWaterTableOnTheImpermeableLayerEvaporatesNothing)
{
    AfterFirstDay first(Fallow(), true, true, true);
    ASSERT_FALSE(first.e.outcome().stopped());
    WaterBalance& e = first.e;
    Probe(e).ETo() = 5.0f;
    Probe(e).wbWaterTableDepth() = std::nextafter(first.scenario.drainage.DepthToImpermeable, 10.0f);
    Probe(e).wbLayerStore()[0] = 40.0f; // drier than field capacity: the water table may evaporate
    Probe(e).SoilEvaporation();
    EXPECT_EQ(Probe(e).day().Ecap, 0.0f);
    EXPECT_GE(Probe(e).day().Es, 0.0f);
}

// A cloudburst that saturates the soil from a water table just below the drains makes the
// soil above the drain level store 3, with the salt of store 4 at its salinity, before the
// water of the stores above joins store 4. Over a thin groundwater store (an impermeable layer
// 0.19 m below the drains) in a soil that drains a hundredth of its volume, that took several
// times the salt store 4 held, and the range check stopped the run on its negative salt; store
// 4 now gives at most what it holds.
TEST(EngineWholeRunEvents, ACloudburstOverAThinGroundwaterStoreTakesNoMoreSaltThanItHolds)
{
    EngineScenario s = Fallow();
    s.soil.Saturation = 1.0f; // a soil that drains a hundredth of its volume
    s.soil.FieldCapacity = 0.99f;
    s.soil.K = 25.0f;
    s.soil.Tau = 0.7f;
    s.drainage = ShallowDrains();
    s.drainage.Size = 0.626f; // drain level 0.813 m
    s.settings.InitialWaterTableDepth = 0.84f;
    s.settings.RunFinishDate = s.settings.RunStartDate + 9;
    s.climate = Constant(s.settings.RunStartDate, 10, 9.0f, 0.0f);
    s.climate.Rainfall[2] = 486.0f;
    EngineRun run(s, false, true, true);
    ASSERT_TRUE(run.clean());
    EXPECT_LE(run.days()[2].WaterTableDepth, 0.0f); // saturated to the surface
}

// A groundwater store emptied to the impermeable layer can keep a crumb of salt below 0; when a
// cloudburst then saturates the soil, that crumb is no salt to give to the new store 3 (it
// gave store 3 the negative crumb magnified by its water, and the range check stopped the run).
TEST(EngineSaturatedZone, AnEmptiedGroundwaterStoreGivesNoSaltFromItsNegativeCrumb)
{
    AfterFirstDay first(Fallow(), false, true, true);
    ASSERT_FALSE(first.e.outcome().stopped());
    WaterBalance& e = first.e;
    Probe(e).RootDepth() = 0.0f;
    Probe(e).wbWaterTableDepth() = Probe(e).WT0() =
        first.scenario.drainage.DepthToImpermeable; // drawn down to the layer
    SetLayerThickness(Probe(e).WT0(), 0.0f, 0.15f, Probe(e).wbLayerThickness().data(),
                      Probe(e).wbLayerBottom().data());
    for (size_t i = 0; i < 3; ++i) {
        Probe(e).wbLayerWaterFraction()[i] = 0.3f;
        Probe(e).wbLayerStore()[i] = 0.3f * Probe(e).wbLayerThickness()[i];
        Probe(e).wbLayerSalt()[i] = 2.0f * Probe(e).wbLayerStore()[i];
    }
    Probe(e).wbLayerStore()[3] = Probe(e).wbLayerSalt()[3] = 0.0f;
    Probe(e).wbLayerStore()[4] = 0.0f;
    Probe(e).wbLayerSalt()[4] = -0.09f;
    Probe(e).day().Q = 0.15f * 5000.0f + 10.0f; // fills the drainable pores and ponds 10 mm
    Probe(e).SaturatedZone();
    ASSERT_LE(Probe(e).wbWaterTableDepth(), 0.0f);
    EXPECT_GE(Probe(e).wbLayerSalt()[3], 0.0f);
}

// The water table is set back where the groundwater store's water puts it only while the
// stores above keep soil enough for their water: a water table that has just left the surface
// under 75 m of a wet soil without drains was set 0.1 mm higher, and the sliver of store 2
// above it was left holding more than saturated soil (the range check stopped the run).
TEST(EngineWholeRunEvents, TheWaterTableIsSetBackOnlyWhereTheStoresAboveHaveRoom)
{
    EngineScenario s = Fallow(); // the values of the case the fuzz target found
    s.soil.Saturation = 0.988614023f;
    s.soil.FieldCapacity = 0.858741879f;
    s.soil.PWP = 0.572212756f;
    s.soil.SoilEvapU = 89.556015f;
    s.soil.SoilEvapAlpha = 4.39829302f;
    s.soil.Tau = 0.659842908f;
    s.soil.K = 48.828125f;
    s.soil.CurveNumber = 1;
    s.soil.SoilProfile = 1.66739714f;
    s.drainage.Installed = false;
    s.drainage.DepthToImpermeable = 75.3030319f;
    s.settings.InitialWaterTableDepth = 68.71064f;
    s.settings.RunFinishDate = s.settings.RunStartDate + 99;
    s.climate = Constant(s.settings.RunStartDate, 100, 19.5423222f, 0.0f);
    for (size_t i = 1; i < 100; i += 2) {
        s.climate.ET[i] = 0.0f;
        s.climate.Rainfall[i] = 457.109406f;
    }
    EngineRun run(s, true, true, false);
    ASSERT_TRUE(run.clean());
}

TEST(EngineWholeRunEvents, RunoffNeverTakesWaterThatTheCanopyHeldBack)
{
    EngineScenario s = Wetter(CottonOnMaricopa(1), 60.0f, 9);
    s.soil.CurveNumber = 95;
    s.crops[0].InterceptionParameterA = 0.0f;
    s.crops[0].InterceptionParameterB = 100.0f; // the canopy holds its share of every rain
    s.crops[0].MulchCover = 50.0f;
    EngineRun run(s);
    ASSERT_TRUE(run.clean());
    EXPECT_TRUE(
        run.any([](const DayResults& d) { return d.Interception > 20.0f && d.SurfaceRunOff > 0.0f; }));
    for (const DayResults& d : run.days())
        ASSERT_LE(d.Interception + d.SurfaceRunOff, d.Rainfall + d.Irrigation + 1e-3f)
            << platform::formatDdMmYyyy(d.NewDate);
}

} // namespace fluvo::model::engine::test

namespace fluvo::model::engine::test {

TEST(EngineWholeRunEvents, APondedFallowStartOverflowsNoMoreSaltThanTheStoreHolds)
{
    // A fallow field (no pond allowed) that starts under 47 mm of water with a shallow soil
    // between the surface and fast drains: the day's overflow leaves the store above the drains
    // with its salt, never below zero.
    EngineScenario s = Fallow();
    s.soil.Saturation = 0.350645632f;
    s.soil.FieldCapacity = 0.266326398f;
    s.soil.PWP = 0.118116215f;
    s.soil.K = 2.28707314f;
    s.soil.Tau = 0.971841514f;
    s.soil.CurveNumber = 61;
    s.soil.LeachingEfficiency = 0.346417725f;
    s.drainage = Drains(1.60214424f, 10.452981f);
    s.drainage.DepthToImpermeable = 5.58109379f;
    s.settings.InitialWaterTableDepth = -0.0465172455f;
    s.climate.Rainfall[0] += 21.924942f;
    s.settings.RunFinishDate = s.settings.RunStartDate + 30;
    EngineRun run(s, true, true, true);
    ASSERT_TRUE(run.clean());
    for (const DayResults& d : run.days())
        for (float ec : d.EC)
            ASSERT_GE(ec, 0.0f) << platform::formatDdMmYyyy(d.NewDate);
}

} // namespace fluvo::model::engine::test

namespace fluvo::model::engine::test {

TEST(EngineWholeRunEvents, TubewellsEmptyingTheGroundwaterToTheImpermeableLayer)
{
    // Tubewells and evaporation draw the water table down to the impermeable layer in the
    // autumn of the first year; the float rounding of the day's move leaves about 0.01 mm in a
    // groundwater store of no thickness, which goes to the soil above it with its salt.
    EngineScenario s = Wetter(CottonOnMaricopa(2), 9.49108887f, 15);
    s.crops.clear();
    s.soil.Saturation = 0.409979016f;
    s.soil.FieldCapacity = 0.232056662f;
    s.soil.PWP = 0.154153764f;
    s.soil.K = 1.93425024f;
    s.soil.Tau = 0.979534149f;
    s.soil.CurveNumber = 67;
    s.soil.LeachingEfficiency = 0.771563768f;
    s.drainage = Drains(1.85568047f, 35.3454514f);
    s.drainage.DepthToImpermeable = 6.0585041f;
    s.drainage.Tubewells = true;
    s.drainage.TubewellsRate = 2.42912292f;
    s.settings.InitialAtFieldCapacity = false;
    s.settings.InitialMoistureProfile = {0.176739126f, 0.253202856f, 0.219581455f};
    s.settings.WaterTableAtDrainDepth = true;
    for (bool salinity : {false, true}) {
        EngineRun run(s, false, true, salinity);
        ASSERT_TRUE(run.clean());
        EXPECT_TRUE(run.any([&](const DayResults& d) { return d.WaterTableDepth >= 6.058f; }));
        for (const DayResults& d : run.days())
            ASSERT_TRUE((d.thickness[4] - d.thickness[3]) * 1000.0f > 0.01f || d.stor[4] == 0.0f)
                << platform::formatDdMmYyyy(d.NewDate);
    }
}

} // namespace fluvo::model::engine::test

namespace fluvo::model::engine::test {

namespace {
//! The cotton from its planting day (10 April 2003) under a pond of `pond` mm, irrigated that day
//! with `amount` mm of water of `salinity` dS/m, for `days` days of a dry climate.
EngineScenario PondedOnThePlantingDay(float pond, int amount, float salinity, int days)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.crops[0].IrrigationPlan = EnginePlan{};
    s.crops[0].IrrigationPlan.GridActive = true;
    s.crops[0].IrrigationPlan.Applications = {{1, amount}};
    s.crops[0].IrrigationPlan.WaterSalinity = salinity;
    const int planting = D(2003, 4, 10);
    s.settings.RunStartDate = planting;
    s.settings.RunFinishDate = planting + days - 1;
    s.settings.RunCropAtStart = 1;
    s.settings.RunRootDepthAtStart = 0.1f;
    s.settings.InitialWaterTableDepth = -pond / 1000.0f;
    s.climate = Constant(planting, days, 5.0f, 0.0f);
    return s;
}
} // namespace

TEST(EngineWholeRunEvents, APondOverflowTakesNoMoreSaltThanThePondHolds)
{
    // A field that starts under 100 mm of rain water (no salt) gets 50 mm of irrigation water of
    // 5 dS/m on the planting day of a crop that keeps no pond: the whole 150 mm overflows. At the
    // salinity of the day's inflow it would carry 750 units of salt out of a pond holding 250.
    EngineScenario s = PondedOnThePlantingDay(100.0f, 50, 5.0f, 31);
    s.crops[0].MaxPond = 0.0f;

    class PondSaltSink : public BalanceSink
    {
    public:
        using BalanceSink::BalanceSink;
        WaterBalance* engine = nullptr;
        float lowest = 0.0f;
        void AddResults(const DayResults& d) override
        {
            lowest = std::min(lowest, Probe(engine).wbPondSalt());
            BalanceSink::AddResults(d);
        }
    };
    auto sink = std::make_unique<PondSaltSink>(s, Switches{});
    RunContext context;
    context.results = sink.get();
    context.balances = sink.get();
    const auto engine = EngineProbe::Engine(s, context);
    sink->engine = engine.get();
    Probe(engine).Run(Switches{});
    ASSERT_FALSE(engine->outcome().stopped()) << engine->outcome().errorText();
    ASSERT_FALSE(sink->days.empty());
    EXPECT_EQ(sink->days[0].Irrigation, 50.0f);
    EXPECT_GT(sink->days[0].SurfaceRunOff, 100.0f);
    EXPECT_GE(sink->lowest, 0.0f);
    EXPECT_EQ(sink->failures, 0);
}

// The pond's overflow is its own water, salted at the salinity of the day's inflow; only water
// that rises from the saturated zone and overflows takes the salt of the store it rose from. A
// pond of 50 mm at the crop's brim over a soil of about 1 dS/m gets 40 mm of water of 2 dS/m: its
// overflow carried the irrigation's salt from the pond and, a second time, the soil's salt at the
// soil's salinity (3 dS/m from waters of 2 and 1).
TEST(EngineWholeRunEvents, APondsOverflowIsSaltedOnce)
{
    EngineScenario s = PondedOnThePlantingDay(50.0f, 40, 2.0f, 1);
    s.crops[0].MaxPond = 50.0f;
    s.crops[0].ReduceETExcessWater = false;
    s.settings.InitialECeRootzone = s.settings.InitialECeSaturatedZone = s.settings.InitialECeGroundwater =
        1.0f;
    EngineRun run(s);
    ASSERT_TRUE(run.clean());
    const DayResults& day = run.days()[0];
    ASSERT_EQ(day.Irrigation, 40.0f);
    ASSERT_GT(day.SurfaceRunOff, 20.0f);
    float saltiest = 2.0f;
    for (float ec : day.EC)
        saltiest = std::max(saltiest, ec);
    ASSERT_LT(saltiest, 2.5f);
    EXPECT_LE(run.sink->balances[0].runoffSalt, day.SurfaceRunOff * saltiest * 1.0001f);
}

} // namespace fluvo::model::engine::test

namespace fluvo::model::engine::test {

// Without drainage there is no water table: a ponded or surface depth that the run settings kept
// from a time with drainage on does not saturate the soil, which starts as the water content
// choice says, the profile's salinity with it.
TEST(EngineWholeRunEvents, WithoutDrainageAKeptPondingDoesNotSaturateTheStart)
{
    EngineScenario s = Fallow();
    s.settings.InitialAtFieldCapacity = false;
    s.settings.InitialMoistureProfile = {0.2f, 0.25f, 0.2f};
    s.settings.InitialSalinityProfile = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    s.settings.InitialECeRootzone = 8.0f;
    s.settings.RunFinishDate = s.settings.RunStartDate + 29;
    std::vector<std::array<StoreValues, 3>> below; // each day's water, its fraction and its ECe
    for (float depth : {1.0f, 0.0f, -0.1f}) {
        SCOPED_TRACE(depth);
        s.settings.InitialWaterTableDepth = depth;
        EngineRun run(s, true, false, true);
        ASSERT_TRUE(run.clean());
        const DayResults& first = run.days().front();
        EXPECT_LT(first.theta[2], s.soil.FieldCapacity);
        EXPECT_LT(first.ECs[2], 2.0f);
        std::vector<std::array<StoreValues, 3>> days;
        for (const DayResults& d : run.days())
            days.push_back({d.stor, d.theta, d.ECs});
        if (below.empty())
            below = days;
        else
            EXPECT_EQ(days, below) << "the same run as from a water table below the surface";
    }
}

} // namespace fluvo::model::engine::test
