// The controlled-drainage variant: the daily outlet setting, lateral seepage and irrigation
// water salinity read from the variant's inputs, its daily hand-off and excess-water sum; and
// the drain-closing period of an ordinary plan.
#include "EngineRun.h"

namespace fluvo::model::engine::test {

namespace {

//! A wet field with the water table above the drains for most of the year.
EngineScenario WetField()
{
    EngineScenario s = CottonOnMaricopa(1);
    for (size_t i = 0; i < s.climate.Rainfall.size(); i += 4)
        s.climate.Rainfall[i] += 30.0f;
    s.settings.InitialWaterTableDepth = 0.8f;
    s.drainage = Drains(1.5f, 30.0f);
    s.drainage.Tubewells = true; // the variant has no tubewells
    s.drainage.TubewellsRate = 3.0f;
    return s;
}

const DayResults& On(const EngineRun& run, int date)
{
    return run.days().at(static_cast<size_t>(date - run.scenario.settings.RunStartDate));
}

} // namespace

TEST(EngineControlledDrainage, OutletSettingsSeepageAndSalinityByDate)
{
    EngineScenario s = WetField();
    TableCdData cd;
    for (int d = D(2003, 1, 1); d <= D(2003, 1, 10); ++d)
        cd.rows[d].weir = "OPEN";
    for (int d = D(2003, 1, 11); d <= D(2003, 1, 20); ++d)
        cd.rows[d].weir = "CLOSED";
    // 21 to 31 January: no entry, the outlet stays closed.
    for (int d = D(2003, 2, 1); d <= D(2003, 2, 10); ++d)
        cd.rows[d].weir = "0.3"; // the crest of the outlet 0.3 m below the surface
    for (int d = D(2003, 2, 11); d <= D(2003, 2, 20); ++d)
        cd.rows[d].weir = "1.45"; // a crest deeper than the water table: the drains run
    for (int d = D(2003, 3, 1); d <= D(2003, 3, 31); ++d)
        cd.rows[d].seepage = "2.5";
    cd.rows[D(2003, 5, 1)].salinity = "4.5";
    VectorCdResultsSink cdResults;
    RunContext context;
    context.cdData = &cd;
    context.cdResults = &cdResults;
    EngineRun run(s, true, true, true, context);
    ASSERT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    ASSERT_EQ(cdResults.days.size(), run.days().size());

    EXPECT_GT(On(run, D(2003, 1, 5)).DrainFlow, 0.0f);
    for (int d = D(2003, 1, 11); d <= D(2003, 1, 31); ++d)
        EXPECT_EQ(On(run, d).DrainFlow, 0.0f) << platform::formatDdMmYyyy(d);
    // A crest at 0.3 m: the head is the water above it, none below the drain radius.
    for (int d = D(2003, 2, 1); d <= D(2003, 2, 10); ++d) {
        const float head = 0.3f - On(run, d - 1).WaterTableDepth;
        if (head <= 0.05f) {
            EXPECT_EQ(On(run, d).DrainFlow, 0.0f) << platform::formatDdMmYyyy(d);
        } else {
            EXPECT_GT(On(run, d).DrainFlow, 0.0f) << platform::formatDdMmYyyy(d);
        }
    }
    EXPECT_GT(On(run, D(2003, 2, 15)).DrainFlow, 0.0f);
    // The last setting stays for the rest of the year (seen in an engine that the probe ran on
    // inputs of its own, the days to a sink of its own).
    TableCdData inputs = cd;
    VectorResultsSink days;
    const auto engine = EngineProbe::AfterRun(s, RunContext{&days, nullptr, &inputs});
    EXPECT_EQ(Probe(engine).WeirSetting(), "1.45");
    EXPECT_NEAR(run.sink->seepageTotal, 31 * 2.5, 1e-3);
    EXPECT_EQ(run.sink->tubewellTotal, 0.0);
    EXPECT_EQ(Probe(engine).wbIrrigationRules().WaterSalinity, 4.5f);

    // The hand-off carries the day's values.
    const CdDayResults& c = cdResults.days[static_cast<size_t>(D(2003, 6, 1) - s.settings.RunStartDate)];
    const DayResults& r = On(run, D(2003, 6, 1));
    EXPECT_EQ(c.CD_day, r.NewDate);
    EXPECT_EQ(c.CD_crop, r.CROP);
    EXPECT_EQ(c.CD_wt, r.WaterTableDepth);
    EXPECT_EQ(c.CD_dw, r.DrainFlow);
    EXPECT_EQ(c.CD_ECe, r.ECs);
    // The cotton counts excess water in this variant.
    EXPECT_TRUE(cd.sew30);
}

// An outlet cannot hold the water table below its drains: a crest typed deeper than the drain
// level (1.55 m here) lets the drains run as an open outlet does, day by day the same. A crest
// below the impermeable layer (5 m) once drew the water table under it, with drain flow every
// day and negative evapotranspiration from the water table.
TEST(EngineControlledDrainage, AWeirBelowTheDrainsActsAsAnOpenOutlet)
{
    const EngineScenario s = WetField();
    auto runWith = [&s](const char* weir) {
        TableCdData cd;
        cd.rows[D(2003, 2, 1)].weir = weir; // typed on one day, it stays for the rest of the run
        RunContext context;
        context.cdData = &cd;
        return std::make_unique<EngineRun>(s, true, true, true, context);
    };
    const auto open = runWith("OPEN");
    ASSERT_TRUE(open->clean());
    double drained = 0.0;
    for (const DayResults& d : open->days())
        drained += d.DrainFlow;
    ASSERT_GT(drained, 100.0);
    for (const char* weir : {"2.5", "15"}) {
        SCOPED_TRACE(weir);
        const auto run = runWith(weir);
        ASSERT_TRUE(run->clean());
        ASSERT_EQ(run->days().size(), open->days().size());
        for (size_t i = 0; i < run->days().size(); ++i) {
            const DayResults& d = run->days()[i];
            ASSERT_EQ(DayValues(d), DayValues(open->days()[i])) << platform::formatDdMmYyyy(d.NewDate);
            ASSERT_LE(d.WaterTableDepth, s.drainage.DepthToImpermeable)
                << platform::formatDdMmYyyy(d.NewDate);
            ASSERT_GE(d.ActualET, 0.0f) << platform::formatDdMmYyyy(d.NewDate);
        }
    }
}

// A lateral outflow takes the groundwater's salt with its water: 3 mm a day for 60 days from a
// field without drains, irrigation or rain. The salt that leaves with it is its water at the
// groundwater's salinity, and the profile holds that much less (the outflow left all its salt
// behind, and the field grew saltier by the day).
TEST(EngineControlledDrainage, ALateralOutflowTakesTheGroundwatersSalt)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.drainage.Installed = false;
    s.settings.RunFinishDate = s.settings.RunStartDate + 59;
    s.climate = Constant(s.settings.RunStartDate, 60, 0.0f, 0.0f);
    TableCdData cd;
    cd.cdVersion = true;
    for (int d = s.settings.RunStartDate; d <= s.settings.RunFinishDate; ++d)
        cd.rows[d].seepage = "-3";
    RunContext context;
    context.cdData = &cd;
    EngineRun run(s, false, true, true, context);
    ASSERT_TRUE(run.clean());
    for (size_t i = 1; i < run.days().size(); ++i) {
        const DayBalance& b = run.sink->balances[i];
        ASSERT_EQ(b.seepage, -3.0f);
        const float groundwater = run.days()[i - 1].EC[4];
        ASSERT_GT(groundwater, 1.0f);
        EXPECT_FLOAT_EQ(-b.seepageSalt, 3.0f * groundwater) << platform::formatDdMmYyyy(b.day);
        EXPECT_NEAR(b.saltChange, b.seepageSalt, 1e-3f * b.saltHeld);
    }
}

// The variant's lateral seepage may be an outflow (down to -1000 mm a day), but it cannot take
// more than the saturated zone holds: a day of -1000 mm empties the drainable water down to the
// impermeable layer (5 m) and no further (it drew the water table to 7.7 m).
TEST(EngineControlledDrainage, LateralOutflowEmptiesTheSaturatedZoneNoFurtherThanTheImpermeableLayer)
{
    const EngineScenario s = WetField();
    TableCdData cd;
    const int day = D(2003, 2, 1);
    cd.rows[day].seepage = "-1000";
    cd.rows[day + 1].seepage = "0";
    RunContext context;
    context.cdData = &cd;
    EngineRun run(s, true, true, true, context);
    ASSERT_TRUE(run.clean());
    EXPECT_FLOAT_EQ(On(run, day).WaterTableDepth, s.drainage.DepthToImpermeable);
    // The drainable water below the day before's water table, give or take the day's other flows.
    const double drainable = (5.0 - On(run, day - 1).WaterTableDepth) * (0.45 - 0.30) * 1000.0;
    EXPECT_NEAR(run.sink->seepageTotal, -drainable, 10.0);
}

TEST(EngineControlledDrainage, ExcessWaterSumReducesTheYieldFactor)
{
    EngineScenario s = WetField();
    s.settings.InitialWaterTableDepth = 0.2f;
    TableCdData cd;
    for (int d = s.settings.RunStartDate; d <= s.settings.RunFinishDate; ++d)
        cd.rows[d].weir = "CLOSED";
    VectorCdResultsSink cdResults;
    RunContext context;
    context.cdData = &cd;
    context.cdResults = &cdResults;
    EngineRun run(s, true, true, true, context);
    ASSERT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    // Before the planting the sum is below 0 and the factor 0; in the season it falls from 1.
    EXPECT_EQ(cdResults.days.front().CD_Ksw2, 0.0f);
    bool fullSeen = false;
    bool reducedSeen = false;
    for (const CdDayResults& c : cdResults.days) {
        fullSeen = fullSeen || c.CD_Ksw2 == 1.0f;
        reducedSeen = reducedSeen || (c.CD_Ksw2 < 0.99f && c.CD_crop == 1);
    }
    EXPECT_TRUE(fullSeen);
    EXPECT_TRUE(reducedSeen);
}

TEST(EngineControlledDrainage, APlanPeriodClosesTheDrainsAndStopsTheTubewells)
{
    EngineScenario s = WetField();
    s.drainage.Installed = true;
    // The slot after the crop in the ground (slot 1 of one) closes the drains from 20 days
    // before to 40 days after its planting day.
    s.crops[0].IrrigationPlan.ControlledDrainage = true;
    s.crops[0].IrrigationPlan.CDStartDate = -20;
    s.crops[0].IrrigationPlan.CDDuration = 60;
    EngineRun run(s);
    ASSERT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    const int planting = D(2003, 4, 10);
    for (int d = planting - 20; d < planting + 40; ++d)
        EXPECT_EQ(On(run, d).DrainFlow, 0.0f) << platform::formatDdMmYyyy(d);
    EXPECT_GT(On(run, planting - 25).DrainFlow + On(run, planting + 45).DrainFlow, 0.0f);
    EngineRun open(WetField());
    EXPECT_GT(open.sink->tubewellTotal, run.sink->tubewellTotal);
}

TEST(EngineControlledDrainage, AnOutflowToTheImpermeableLayerOfADeepProfileLeavesNoCrumbBelowIt)
{
    // An 80 m profile that drains a hundredth of its volume, its water table drifted a tenth of a
    // millimetre of water from its store over a year of cloudbursts; then a lateral outflow of
    // 953 mm draws the water table from 1.85 m to the impermeable layer in a day. The emptied
    // groundwater store keeps -0.12 mm, the drift and the rounding of the move through the
    // profile's 80 000 mm; a crumb of no more than a tenth of a millimetre was handed to the soil
    // above, and the range check stopped the run (the case the fuzz target found).
    EngineScenario s;
    s.soil = {1.0f,        0.988625467f, 0.796282411f, 79.6078491f,  7.96078491f, 0.798117697f,
              39.8039246f, 53,           0.798117697f, 0.823522627f, 8.06274605f};
    s.drainage = {79.8117676f, true, 4.08235312f, 0.798117697f, 62.0f, true, 7.95090485f, true, 3.81141067f};
    s.settings.RunStartDate = 33604;
    s.settings.RunFinishDate = 33999;
    s.settings.InitialWaterTableDepth = -1.0f;
    s.settings.InitialAtFieldCapacity = true;
    s.settings.WaterTableAtDrainDepth = true;
    s.settings.InitialMoistureProfile = {1.0f, 1.0f, 1.0f};
    s.settings.InitialSalinityProfile = {70.1947861f, 48.0559807f, 0.0f, 29.027586f, 38.3906746f};
    s.settings.InitialECeRootzone = 19.840641f;
    s.settings.InitialECeSaturatedZone = 0.0f;
    s.settings.InitialECeGroundwater = 59.5803833f;
    const std::pair<float, float> pattern[] = {{7.34531164f, 0.0f},        {30.0f, 500.0f},
                                               {21.0589523f, 0.0f},        {9.29235363f, 191.953369f},
                                               {5.95219231f, 0.0f},        {17.8151493f, 488.442871f},
                                               {2.46051073f, 225.087372f}, {0.0f, 0.0f}};
    s.climate.Start = s.settings.RunStartDate;
    for (int d = s.settings.RunStartDate; d <= s.settings.RunFinishDate; ++d) {
        s.climate.ET.push_back(pattern[(d - s.settings.RunStartDate) % 8].first);
        s.climate.Rainfall.push_back(pattern[(d - s.settings.RunStartDate) % 8].second);
    }
    TableCdData cd;
    cd.cdVersion = true;
    cd.rows[33696].weir = "CLOSED";
    cd.rows[33999].weir = "100.000";
    cd.rows[33999].seepage = "-953.186";
    RunContext context;
    context.cdData = &cd;
    EngineRun run(s, false, true, true, context);
    ASSERT_TRUE(run.clean());
    EXPECT_NEAR(run.days().back().WaterTableDepth, s.drainage.DepthToImpermeable, 1e-4f);
    EXPECT_EQ(run.days().back().stor[4], 0.0f);
}

TEST(EngineControlledDrainage, AWaterTableFallingOntoDrainsOnTheLayerLeavesNoCrumbAboveThem)
{
    // Drains whose level (0.5 m and half a pipe of 1 m) lies on the impermeable layer: store 3
    // is the groundwater store. A soil that drains 0.6 % of its volume, saturated to the surface
    // with its store drifted 0.012 mm of water from it after half a year of cloudbursts, is
    // drawn onto the layer by a lateral outflow of 231 mm; the emptied store 3 kept -0.012 mm
    // and the range check stopped the run (the case the fuzz target found).
    EngineScenario s;
    s.soil = {1.0f,        0.993622482f, 0.657157421f, 0.0f,         0.0f,      0.697839797f,
              23.6426582f, 44,           0.648403764f, 0.296800971f, 2.5383811f};
    s.drainage = {1.0f, true, 0.5f, 1.0f, 106.0f, false, 0.0f, false, 0.0f};
    s.settings.RunStartDate = 34608;
    s.settings.RunFinishDate = 34824;
    s.settings.InitialWaterTableDepth = 0.747073889f;
    s.settings.InitialMoistureProfile = {0.488395214f, 0.676968277f, 0.362945914f};
    s.settings.InitialSalinityProfile = {23.6037483f, 100.0f, 0.0f, 79.7865677f, 87.0742722f};
    s.settings.InitialECeRootzone = 100.0f;
    s.settings.InitialECeSaturatedZone = 100.0f;
    s.settings.InitialECeGroundwater = 0.0f;
    s.climate.Start = s.settings.RunStartDate;
    for (int d = s.settings.RunStartDate; d <= s.settings.RunFinishDate; ++d) {
        const bool even = (d - s.settings.RunStartDate) % 2 == 0;
        s.climate.ET.push_back(even ? 30.0f : 27.055233f);
        s.climate.Rainfall.push_back(even ? 500.0f : 24.2686501f);
    }
    TableCdData cd;
    cd.cdVersion = true;
    cd.rows[34801].weir = "CLOSED";
    cd.rows[34801].salinity = "1000.000";
    cd.rows[34824].weir = "OPEN";
    cd.rows[34824].seepage = "-231.424";
    RunContext context;
    context.cdData = &cd;
    EngineRun run(s, true, true, true, context);
    ASSERT_TRUE(run.clean());
    EXPECT_EQ(run.days().back().WaterTableDepth, 1.0f);
    EXPECT_EQ(run.days().back().stor[3], 0.0f);
}

} // namespace fluvo::model::engine::test
