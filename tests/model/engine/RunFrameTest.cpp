// The run frame: each set-up failure with its exact text, the stops of the day, the run
// display, and the checks that stop a run.
#include "EngineRun.h"
#include "model/CropCalendar.h"

#include <limits>

namespace fluvo::model::engine::test {

namespace {

struct SetUpCheck
{
    const char* name;
    std::function<void(EngineScenario&)> change;
    StopReason reason; //!< None: the set-up passes and the run goes to its end
};

//! A water retention as the soil editor stores it: its slider's thousandths, in single precision.
float Retention(int thousandths)
{
    Soil soil;
    soil.setPWP(thousandths / 1000.0);
    return soil.PWP();
}

const SetUpCheck kSetUpChecks[] = {
    {"DrainsBelowImpermeableLayer",
     [](EngineScenario& s) {
         s.drainage.Depth = 4.76f;
         s.drainage.Size = 0.5f; // drain level 5.01 m, 1 cm below the impermeable layer
     },
     StopReason::DrainsBelowImpermeableLayer},
    {"AtDrainDepthWithoutDrains",
     [](EngineScenario& s) {
         s.drainage.Installed = false;
         s.settings.WaterTableAtDrainDepth = true;
     },
     StopReason::WaterTableAtMissingDrains},
    {"RootDepthAtStartDiffers",
     [](EngineScenario& s) {
         s.settings.RunStartDate = D(2003, 8, 1); // day 114 of the cotton, roots at 1.2 m
         s.settings.RunCropAtStart = 1;
         s.settings.RunRootDepthAtStart = 1.22f;
     },
     StopReason::RootDepthNotCompatible},
    {"StartOutsideTheCropSeason",
     [](EngineScenario& s) {
         s.settings.RunStartDate = D(2003, 12, 1); // the cotton was harvested in October
         s.settings.RunCropAtStart = 1;
         s.settings.RunRootDepthAtStart = 1.2f;
     },
     StopReason::StartOutsideSeason},
    {"SoilShallowerThanRoots",
     [](EngineScenario& s) {
         s.soil.SoilProfile = 1.0f;
         s.settings.RunStartDate = D(2003, 8, 1);
         s.settings.RunCropAtStart = 1;
         s.settings.RunRootDepthAtStart = 1.2f;
     },
     StopReason::RootzoneShallowerThanRoots},
    // Soils that a database row may hold though the soil editor refuses them.
    {"WiltingPointAtFieldCapacity", [](EngineScenario& s) { s.soil.PWP = s.soil.FieldCapacity; },
     StopReason::WiltingPointNotBelowFieldCapacity},
    {"FieldCapacityAboveSaturation", [](EngineScenario& s) { s.soil.FieldCapacity = 0.5f; },
     StopReason::FieldCapacityNotBelowSaturation},
    // Retentions the editor would store as equal: a drainable porosity of 0.0004 moved the
    // water table 100 m a day under a shower and stopped the run on its range check.
    {"FieldCapacityWithinAThousandthOfSaturation", [](EngineScenario& s) { s.soil.FieldCapacity = 0.4496f; },
     StopReason::FieldCapacityNotBelowSaturation},
    // The closest retentions that the editor stores, a thousandth apart, pass (the loam's field
    // capacity is 0.300, its saturation 0.450).
    {"WiltingPointAThousandthBelowFieldCapacity", [](EngineScenario& s) { s.soil.PWP = Retention(299); },
     StopReason::None},
    {"FieldCapacityAThousandthBelowSaturation",
     [](EngineScenario& s) { s.soil.FieldCapacity = Retention(449); }, StopReason::None},
    // An initial moisture profile that a saved scenario's row may hold though the run settings
    // window refuses it.
    {"InitialMoistureAboveSaturation",
     [](EngineScenario& s) {
         s.settings.InitialAtFieldCapacity = false;
         s.settings.InitialMoistureProfile = {0.3f, 0.46f, 0.3f};
     },
     StopReason::MoistureAboveSaturation},
    {"WaterTableBelowImpermeableLayer", [](EngineScenario& s) { s.settings.InitialWaterTableDepth = 5.5f; },
     StopReason::WaterTableBelowImpermeableLayer},
};

class EngineSetUpCheck : public ::testing::TestWithParam<SetUpCheck>
{
};

} // namespace

// The one table of the stop texts: each reason's wording, and the message the shell shows.
TEST(EngineStopTexts, EachReasonHasItsWordingAndTheMessageItsDay)
{
    const std::pair<RunStop, const char*> texts[] = {
        {{StopReason::InputNotFinite},
         "A value of the soil, drainage, crops or initial conditions is not a "
         "number. Please check the input data."},
        {{StopReason::WiltingPointNotBelowFieldCapacity},
         "The Water Retention at the Permanent Wilting Point (PWP) should be less than the Water Retention "
         "at "
         "Field Capacity. Please revise values before proceeding."},
        {{StopReason::FieldCapacityNotBelowSaturation},
         "The Water Retention at Field Capacity should be less than the Water Retention at Saturation. "
         "Please "
         "revise values before proceeding."},
        {{StopReason::MoistureAboveSaturation},
         "Please revise value. Moisture content should be between the "
         "soil's saturation and permanent wilting point values!"},
        {{StopReason::DrainsBelowImpermeableLayer},
         "Drains are below the impermeable layer. Please check the drainage data."},
        {{StopReason::WaterTableAtMissingDrains},
         "Initial watertable set at drain depth but there are no drains!"},
        {{StopReason::RootDepthNotCompatible},
         "Initial moisture profile is not compatible with the initial root "
         "depth. Please check the initial conditions."},
        {{StopReason::StartOutsideSeason},
         "The start date lies outside the season of the crop in the ground. "
         "Please check the initial conditions."},
        {{StopReason::RootzoneShallowerThanRoots},
         "Depth of rootzone soil (in the run parameters) is less than maximum root depth!"},
        {{StopReason::WaterTableBelowImpermeableLayer},
         "Initial watertable depth must be less than the depth to the impermeable layer. "},
        {{StopReason::ClimateNotFinite},
         "Rainfall or reference evapotranspiration of the day is not a number."},
        {{StopReason::InvalidIrrigationRule}, "Invalid irrigation rule (read_irrigation_data)"},
        {{StopReason::IllegalIrrigationPlan}, "Illegal irrigation plan"},
        {{StopReason::TargetSalinityDeclined},
         "The run was ended by the user (the target salinity cannot be reached by irrigation)."},
        {{StopReason::SaltStress}, "Aborting model run due to salt stress factor >1"},
        {{StopReason::UnsaturatedWaterBalance, 0, 0.04f}, "Error in unsaturated water balance of 0.0mm"},
        {{StopReason::UnsaturatedSaltBalance, 0, 12.34f}, "Error in unsaturated salt balance of 12.3%"},
        {{StopReason::SaturatedWaterBalance, 0, -0.25f}, "Error in saturated water balance of -0.2mm."},
        {{StopReason::CumulativeWaterBalance, 0, 10.004f}, "Cumulative error in water balance of 10.0mm. "},
        {{StopReason::SaturatedSaltBalance}, "Error in saturated salt balance."},
        {{StopReason::RangeViolation}, "Range violation error"},
        {{StopReason::DayNotFinite}, "A value of the day is not a finite number."},
    };
    for (const auto& [stop, text] : texts)
        EXPECT_EQ(StopText(stop.reason, stop.value), text);
    EXPECT_EQ(StopText(StopReason::None), "");
    EXPECT_EQ(ErrorText(RunStop{}), "");
    EXPECT_EQ(ErrorText({StopReason::SaturatedWaterBalance, D(2003, 4, 10), -0.25f}),
              "Error in saturated water balance of -0.2mm.\nModel terminating on 10/04/2003.");
}

TEST_P(EngineSetUpCheck, StopsBeforeTheFirstDayWithItsReasonOrRunsToTheEnd)
{
    EngineScenario s = CottonOnMaricopa(1);
    GetParam().change(s);
    EngineRun run(s);
    if (GetParam().reason == StopReason::None) {
        EXPECT_TRUE(run.clean());
        EXPECT_EQ(run.days().size(), 365u);
        return;
    }
    EXPECT_TRUE(run.outcome.stopped());
    EXPECT_EQ(run.outcome.stop.reason, GetParam().reason);
    EXPECT_EQ(run.outcome.stop.day, s.settings.RunStartDate);
    EXPECT_TRUE(run.days().empty());
}

INSTANTIATE_TEST_SUITE_P(Checks, EngineSetUpCheck, ::testing::ValuesIn(kSetUpChecks),
                         [](const ::testing::TestParamInfo<SetUpCheck>& i) {
                             return std::string(i.param.name);
                         });

TEST(EngineSetUp, LimitsOfTheChecksPass)
{
    // Drains whose level is exactly on the impermeable layer, as the records keep the values; in
    // single precision the last three sum a rounding past the layer, and were refused.
    const struct
    {
        float depth, size, layer;
    } onTheLayer[] = {
        {4.75f, 0.5f, 5.0f}, {4.82f, 0.30f, 4.97f}, {0.54f, 0.10f, 0.59f}, {0.50f, 0.18f, 0.59f}};
    for (const auto& d : onTheLayer) {
        SCOPED_TRACE(d.depth);
        EngineScenario s = CottonOnMaricopa(1);
        s.drainage.Depth = d.depth;
        s.drainage.Size = d.size;
        s.drainage.DepthToImpermeable = d.layer;
        s.settings.InitialWaterTableDepth = std::min(s.settings.InitialWaterTableDepth, d.depth);
        EngineRun run(s);
        EXPECT_TRUE(run.clean());
        EXPECT_EQ(run.days().size(), 365u);
    }
    {
        EngineScenario s = CottonOnMaricopa(1);
        s.settings.RunStartDate = D(2003, 8, 1);
        s.settings.RunCropAtStart = 1;
        s.settings.RunRootDepthAtStart = 1.205f;
        EngineRun run(s);
        EXPECT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
        EXPECT_EQ(run.days().front().CROP, 1);
    }
}

TEST(EngineRunFrame, StartEqualToFinishHandsOneDay)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.settings.RunFinishDate = s.settings.RunStartDate;
    EngineRun run(s);
    ASSERT_FALSE(run.outcome.stopped());
    ASSERT_EQ(run.days().size(), 1u);
    EXPECT_EQ(run.days().front().NewDate, s.settings.RunStartDate);
}

TEST(EngineRunFrame, StopFromTheDisplayEndsAfterTheCurrentDay)
{
    // A display that the user stops while day 10 is shown.
    class StopAfter : public RunState
    {
    public:
        const BalanceSink* sink = nullptr;
        int intDisplay() const override { return sink->days.size() >= 10 ? 2 : 1; }
        int intDisplayOn() const override { return 0; }
    } display;
    EngineScenario s = CottonOnMaricopa(1);
    RunContext context;
    context.runState = &display;
    EngineRun run(s, true, true, true, context, [&](const BalanceSink& sink) { display.sink = &sink; });
    EXPECT_FALSE(run.outcome.stopped());
    EXPECT_EQ(run.days().size(), 10u);
}

TEST(EngineRunFrame, WithoutDisplayTheLoopNeverLooksAtTheDisplayState)
{
    FixedRunState display(0, 2); // waiting for Play, but no display
    RunContext context;
    context.runState = &display;
    EngineRun run(CottonOnMaricopa(1), true, true, true, context);
    EXPECT_EQ(run.days().size(), 365u);
}

TEST(EngineRunFrame, NothingOfAnEarlierRunReachesALaterOne)
{
    // The same engine object run twice, and a fresh one: all three runs give the same days.
    const EngineScenario s = CottonOnMaricopa(2);
    VectorResultsSink firstSink, secondSink;
    RunContext context;
    context.results = &firstSink;
    const auto engine = EngineProbe::Engine(s, context);
    Probe(engine).Run(Switches{});
    ASSERT_FALSE(engine->outcome().stopped()) << engine->outcome().errorText();
    // The second run hands its days to another sink through a new context of the same object.
    Probe(engine).setResultsSink(&secondSink);
    Probe(engine).Run(Switches{});
    ASSERT_FALSE(engine->outcome().stopped()) << engine->outcome().errorText();
    EXPECT_EQ(engine->outcome().daysHanded, static_cast<int>(secondSink.days.size()));
    EngineRun fresh(s);
    ASSERT_EQ(firstSink.days.size(), fresh.days().size());
    ASSERT_EQ(secondSink.days.size(), fresh.days().size());
    for (const auto* run : {&firstSink.days, &secondSink.days})
        for (size_t i = 0; i < fresh.days().size(); ++i) {
            const DayResults& a = (*run)[i];
            const DayResults& b = fresh.days()[i];
            ASSERT_TRUE(a.stor == b.stor && a.ECs == b.ECs && a.EC == b.EC && a.theta == b.theta &&
                        a.Irrigation == b.Irrigation && a.ActualET == b.ActualET &&
                        a.WaterTableDepth == b.WaterTableDepth && a.DrainFlow == b.DrainFlow &&
                        a.ECd == b.ECd && a.mcStress == b.mcStress && a.SalPercent == b.SalPercent)
                << "day " << i;
        }
    // A run that stopped on an error leaves nothing behind either.
    EngineScenario bad = s;
    bad.settings.InitialWaterTableDepth = 5.5f;
    const auto twice = EngineProbe::Engine(bad, context);
    Probe(twice).Run(Switches{});
    ASSERT_TRUE(twice->outcome().stopped());
    Probe(twice).Run(Switches{});
    EXPECT_EQ(twice->outcome().stop.reason, StopReason::WaterTableBelowImpermeableLayer);
}

// ---- stops during the day ----

TEST(EngineDayStops, InvalidRuleOfALaterPeriodStopsOnThePlantingDay)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.crops[0].IrrigationPlan.Periods[1].ScheduleType = 21; // timing rule 2 is not offered
    EngineRun run(s);
    EXPECT_TRUE(run.outcome.stopped());
    EXPECT_EQ(run.outcome.stop.reason, StopReason::InvalidIrrigationRule);
    EXPECT_EQ(run.outcome.stop.day, D(2003, 4, 10));
    EXPECT_EQ(run.days().size(), static_cast<size_t>(D(2003, 4, 10) - D(2003, 1, 1)));
}

TEST(EngineDayStops, IllegalRuleOfTheCurrentPeriodStopsAtOnce)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.crops[0].IrrigationPlan.Periods[0].ScheduleType = 15; // amount rule 5 is not offered
    EngineRun run(s);
    EXPECT_TRUE(run.outcome.stopped());
    EXPECT_EQ(run.outcome.stop.reason, StopReason::IllegalIrrigationPlan);
    EXPECT_EQ(run.outcome.stop.day, D(2003, 4, 10));
}

TEST(EngineDayStops, SaltStressAboveOneStopsTheRun)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.crops[0].ToleranceSlope = -5.0f;
    s.crops[0].ToleranceThreshold = 0.5f;
    EngineRun run(s);
    EXPECT_TRUE(run.outcome.stopped());
    EXPECT_EQ(run.outcome.stop.reason, StopReason::SaltStress);
    EXPECT_GT(run.outcome.stop.day, D(2003, 4, 10)); // once the crop covers the ground
}

TEST(EngineDayStops, ZeroYieldResponseLeavesTranspirationUnreducedBySalt)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.crops[0].Ky = 0.0f;
    s.crops[0].ToleranceThreshold = 0.1f;
    EngineRun run(s);
    ASSERT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    EXPECT_TRUE(run.all([](const DayResults& d) { return d.SalPercent == 1.0f; }));
}

TEST(EngineDayStops, ZeroStageTwoParameterGivesNoStageTwoEvaporation)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.soil.SoilEvapAlpha = 0.0f;
    EngineRun run(s);
    ASSERT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    VectorResultsSink days;
    EXPECT_EQ(Probe(EngineProbe::AfterRun(s, RunContext{&days})).EvapStageTwoDays(), 0.0f);
}

// Values that are not numbers: a day's climate stops the run on that day, an input stops it at
// the set-up; each with its reason, and nothing that is not finite is handed on.
struct NonFiniteCase
{
    const char* name;
    std::function<void(EngineScenario&)> change;
    int stopDay; //!< days after the start; -1 for the set-up
    StopReason reason;
};

const StopReason kClimateReason = StopReason::ClimateNotFinite;
const StopReason kInputReason = StopReason::InputNotFinite;

class EngineNonFinite : public ::testing::TestWithParam<NonFiniteCase>
{
};

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

const NonFiniteCase kNonFiniteCases[] = {
    {"RainfallNaN", [](EngineScenario& s) { s.climate.Rainfall[20] = kNaN; }, 20, kClimateReason},
    {"RainfallInfinite", [](EngineScenario& s) { s.climate.Rainfall[20] = kInf; }, 20, kClimateReason},
    {"EToNaN", [](EngineScenario& s) { s.climate.ET[20] = kNaN; }, 20, kClimateReason},
    {"PastTheEndOfTheSeries",
     [](EngineScenario& s) {
         s.climate.ET.resize(30);
         s.climate.Rainfall.resize(30);
     },
     30, kClimateReason},
    {"InitialWaterTable", [](EngineScenario& s) { s.settings.InitialWaterTableDepth = kNaN; }, -1,
     kInputReason},
    {"RootDepthAtStart",
     [](EngineScenario& s) {
         s.settings.RunStartDate = D(2003, 8, 1);
         s.settings.RunCropAtStart = 1;
         s.settings.RunRootDepthAtStart = kNaN;
     },
     -1, kInputReason},
    {"MaxRootDepth",
     [](EngineScenario& s) {
         s.crops[0].MaxRootDepth = kNaN;
         s.settings.RunStartDate = D(2003, 8, 1);
         s.settings.RunCropAtStart = 1;
         s.settings.RunRootDepthAtStart = 1.2f;
     },
     -1, kInputReason},
    {"Saturation", [](EngineScenario& s) { s.soil.Saturation = kNaN; }, -1, kInputReason},
    {"DrainDepth", [](EngineScenario& s) { s.drainage.Depth = kNaN; }, -1, kInputReason},
    {"InitialSalinity", [](EngineScenario& s) { s.settings.InitialECeGroundwater = kInf; }, -1, kInputReason},
    {"PlanSalinity", [](EngineScenario& s) { s.crops[0].IrrigationPlan.WaterSalinity = kNaN; }, -1,
     kInputReason},
};

TEST_P(EngineNonFinite, StopsWithAReasonAndHandsOnNothingThatIsNotFinite)
{
    EngineScenario s = CottonOnMaricopa(1);
    GetParam().change(s);
    EngineRun run(s);
    EXPECT_TRUE(run.outcome.stopped());
    EXPECT_EQ(run.outcome.stop.reason, GetParam().reason);
    const int stopDay = GetParam().stopDay < 0 ? 0 : GetParam().stopDay;
    EXPECT_EQ(run.outcome.stop.day, s.settings.RunStartDate + stopDay);
    EXPECT_EQ(run.days().size(), static_cast<size_t>(stopDay));
}

INSTANTIATE_TEST_SUITE_P(Inputs, EngineNonFinite, ::testing::ValuesIn(kNonFiniteCases),
                         [](const ::testing::TestParamInfo<NonFiniteCase>& i) {
                             return std::string(i.param.name);
                         });

// ---- the checks themselves, on an engine after its set-up ----

class EngineChecks : public ::testing::Test
{
protected:
    void SetUp() override { start(CottonOnMaricopa(1)); }
    //! An engine after the set-up and one day of the scenario, the day's flows cleared.
    void start(const EngineScenario& s)
    {
        scenario = s;
        scenario.settings.RunFinishDate = scenario.settings.RunStartDate;
        engine = EngineProbe::AfterRun(scenario, RunContext{&sink});
        ASSERT_FALSE(engine->outcome().stopped());
        Probe(engine).clearDay();
        Probe(engine).wbIrrigation() = Probe(engine).wbRainfall() = Probe(engine).wbInterception() = 0.0f;
        Probe(engine).wbSurfaceRunoff() = {0.0f, 0.0f, 0.0f};
        Probe(engine).wbDrainFlow() = Probe(engine).wbTubewellFlow() = 0.0f;
        Probe(engine).PreviousTotalWater() = Probe(engine).TotalWater();
    }
    //! Drains at 0.9 m over a layer at 1 m, the water table between them.
    void startOverDrainsNearTheLayer()
    {
        EngineScenario s = CottonOnMaricopa(1);
        s.drainage.Depth = 0.9f;
        s.drainage.DepthToImpermeable = 1.0f;
        s.settings.InitialWaterTableDepth = 0.95f;
        start(s);
    }
    EngineScenario scenario;
    VectorResultsSink sink;
    std::unique_ptr<WaterBalance> engine;
};

TEST_F(EngineChecks, RangeChecksEmptyATinyStoreAndStopOnALargerOne)
{
    Probe(engine).wbLayerThickness()[1] = 0.0f;
    Probe(engine).wbLayerStore()[1] = 0.005f;
    Probe(engine).RangeChecks();
    EXPECT_FALSE(engine->outcome().stopped());
    EXPECT_EQ(Probe(engine).wbLayerStore()[1], 0.0f);
    Probe(engine).wbLayerStore()[1] = 0.02f;
    Probe(engine).RangeChecks();
    EXPECT_TRUE(engine->outcome().stopped());
    EXPECT_EQ(engine->outcome().stop.reason, StopReason::RangeViolation);
}

TEST_F(EngineChecks, ARoundingCrumbOfSaltIsNoRangeViolation)
{
    // A root zone emptied by the crop keeps -0.0000038 of salt from the float subtraction of
    // equal amounts (seen in a random run); a real deficit of salt still stops the run.
    Probe(engine).wbLayerThickness()[1] = 139.165f;
    Probe(engine).wbLayerStore()[1] = 0.0f;
    Probe(engine).wbLayerWaterFraction()[1] = 0.0f;
    Probe(engine).wbLayerSalt()[1] = -3.8147e-06f;
    Probe(engine).RangeChecks();
    EXPECT_FALSE(engine->outcome().stopped());
    Probe(engine).wbLayerSalt()[1] = -0.01f;
    Probe(engine).RangeChecks();
    EXPECT_TRUE(engine->outcome().stopped());
}

TEST_F(EngineChecks, TheCrumbOfSaltGrowsWithTheProfilesSalt)
{
    // In a profile of 900 000 units of salt (ECe 100 dS/m over 30 m), a store emptied of
    // 10 000 units keeps -0.001 from the float subtraction (found by the fuzz target); a tenth
    // of a unit's deficit is still a rounding of that profile, a whole unit is not.
    Probe(engine).TotalSalt() = 900000.0f;
    Probe(engine).wbLayerSalt()[2] = -0.1f;
    Probe(engine).RangeChecks();
    EXPECT_FALSE(engine->outcome().stopped());
    Probe(engine).wbLayerSalt()[2] = -1.0f;
    Probe(engine).RangeChecks();
    EXPECT_TRUE(engine->outcome().stopped());
}

TEST_F(EngineChecks, ASliverOfTopSoilIsNotOverfullByItsRounding)
{
    // A water table a micrometre below the surface leaves the top soil a sliver of 0.0011 mm
    // whose water fraction is rounding alone (0.9892 over a saturation of 0.9886, found by the
    // fuzz target); more water than saturated soil holds is still a fault.
    Probe(engine).wbLayerThickness()[0] = 0.0011f;
    Probe(engine).wbLayerStore()[0] = 0.0011f * 0.4503f;
    Probe(engine).wbLayerWaterFraction()[0] = 0.4503f;
    Probe(engine).RangeChecks();
    EXPECT_FALSE(engine->outcome().stopped());
    Probe(engine).wbLayerThickness()[0] = 150.0f;
    Probe(engine).wbLayerStore()[0] = 0.45f * 150.0f + 1.0f;
    Probe(engine).RangeChecks();
    EXPECT_TRUE(engine->outcome().stopped());
}

TEST_F(EngineChecks, ACrumbOfSaltOutlivesTheSaltThatLeftIt)
{
    // A store emptied of 16 000 units keeps a crumb of -0.002, also once the profile has been
    // leached of its salt (found by the fuzz target): the crumb is judged by the most salt the
    // profile has held. A store that loses its soil hands such a crumb on; it was deleted, which
    // the salt check then found as salt from nowhere.
    Probe(engine).PeakSalt() = 16000.0f;
    Probe(engine).TotalSalt() = 0.0001f;
    Probe(engine).wbLayerSalt()[2] = -0.002f;
    Probe(engine).RangeChecks();
    EXPECT_FALSE(engine->outcome().stopped());
    const float before = Probe(engine).SaltSum();
    Probe(engine).wbLayerThickness()[2] = 0.0f; // store 2 has lost its soil
    Probe(engine).UnsaturatedCascade();
    EXPECT_EQ(Probe(engine).wbLayerSalt()[2], 0.0f);
    EXPECT_NEAR(Probe(engine).SaltSum(), before, 1e-4f);
}

TEST_F(EngineChecks, ACrumbOfSaltOutlivesTheSaltThatPassedThroughInADay)
{
    // An irrigation of 45 000 units of salt on a soil without salt, saturated to the surface, all
    // overflowing on the same day: the stores it passed through keep crumbs of -0.002 (found by
    // the fuzz target), though the profile never held the salt at a day's end. The salt of the
    // day counts as salt the profile has held; a tenth of a unit's deficit is still a fault.
    for (int i = 0; i < 5; ++i)
        Probe(engine).wbLayerSalt()[i] = 0.0f;
    Probe(engine).wbPondSalt() = 0.0f;
    Probe(engine).TotalSalt() = Probe(engine).PeakSalt() = 0.0f;
    Probe(engine).wbLayerSalt()[0] = -0.001953125f;
    Probe(engine).day().Is = 45266.0f;
    Probe(engine).day().RsOverflowStore = 45266.0f;
    ASSERT_TRUE(Probe(engine).SaturatedChecks());
    Probe(engine).RangeChecks();
    EXPECT_FALSE(engine->outcome().stopped()) << engine->outcome().errorText();
    Probe(engine).wbLayerSalt()[0] = -0.1f;
    Probe(engine).RangeChecks();
    EXPECT_TRUE(engine->outcome().stopped());
}

TEST_F(EngineChecks, TheCrumbOfWaterGrowsWithTheProfilesWater)
{
    // A water table risen in a day through 12 m of saturated store 2 leaves a sliver of it
    // (0.098 mm) with the rounding of the 12 000 mm that passed, 0.0012 mm over saturated (found
    // by the fuzz target); in a profile of 60 000 mm that is a crumb, a millimetre is not.
    Probe(engine).PreviousTotalWater() = 60000.0;
    Probe(engine).wbLayerThickness()[2] = 0.0978f;
    Probe(engine).wbLayerStore()[2] = 0.45f * 0.0978f + 0.0012f;
    Probe(engine).RangeChecks();
    EXPECT_FALSE(engine->outcome().stopped());
    Probe(engine).wbLayerStore()[2] = 0.45f * 0.0978f + 1.0f;
    Probe(engine).RangeChecks();
    EXPECT_TRUE(engine->outcome().stopped());
}

TEST_F(EngineChecks, StoreThreesCrumbGoesToTheSoilAboveThatHasRoomForIt)
{
    // Drains whose level lies on the impermeable layer (0.5 m and half a pipe of 1 m).
    EngineScenario s = CottonOnMaricopa(1);
    s.drainage.Size = 1.0f;
    s.drainage.Depth = 0.5f;
    s.drainage.DepthToImpermeable = 1.0f;
    s.settings.InitialWaterTableDepth = 0.6f;
    start(s);
    ASSERT_EQ(Probe(engine).drainLevel(), 1.0f);
    auto& th = Probe(engine).wbLayerThickness();
    auto& w = Probe(engine).wbLayerStore();
    th[4] = w[4] = 0.0f;
    // A water table a hair above the layer: the sliver of store 3 below it, 0.0049 mm, holds no
    // soil, and its crumb of water (which the range check deleted) goes up: not into the sliver
    // of store 2 above it, which is full (that overfilled it and stopped the run; found by the
    // fuzz target), but into the soil above that.
    Probe(engine).wbWaterTableDepth() = 0.999995f;
    th[2] = 0.0113f;
    w[2] = 0.005f;
    th[3] = 0.0049f;
    w[3] = 0.0048f;
    const float above = w[0] + w[1];
    Probe(engine).HandOnTheDaysCrumbs();
    EXPECT_EQ(w[3], 0.0f);
    EXPECT_EQ(w[2], 0.005f);
    EXPECT_FLOAT_EQ(w[0] + w[1], above + 0.0048f);
    w[0] = above - w[1];
    w[2] = 0.009f;
    // On the layer the store has ended; its crumb goes to the soil above.
    Probe(engine).wbWaterTableDepth() = 1.0f;
    th[2] = 850.0f;
    w[2] = 374.0f; // the loam saturated holds 382.5 mm
    th[3] = 0.0f;
    w[3] = -0.0115f;
    Probe(engine).HandOnTheDaysCrumbs();
    EXPECT_EQ(w[3], 0.0f);
    EXPECT_EQ(w[4], 0.0f);
    EXPECT_FLOAT_EQ(w[2], 374.0f - 0.0115f);
    // A hair above the layer, a sliver of store 3 holding a crumb below zero (more than the range
    // check lets pass): no soil holds less than nothing, so it goes to the soil above too (found
    // by the fuzz target).
    Probe(engine).wbWaterTableDepth() = 0.999998808f;
    th[3] = 0.0012f;
    w[3] = -0.0102f;
    Probe(engine).HandOnTheDaysCrumbs();
    EXPECT_EQ(w[3], 0.0f);
    EXPECT_EQ(w[4], 0.0f);
    EXPECT_FLOAT_EQ(w[2], 374.0f - 0.0115f - 0.0102f);
}

TEST_F(EngineChecks, TheGroundwaterCrumbGoesToAStoreWithRoomForIt)
{
    // A water table a hundredth of a millimetre above the layer, below drains at 0.95 m: store
    // 4's sliver of water goes to the soil above, and the sliver of store 2 above it (0.02 mm,
    // nearly full) took it and held more than saturated soil holds; the range check stopped the
    // run (found by the fuzz target). The crumb goes to the store above that has room.
    startOverDrainsNearTheLayer();
    auto& th = Probe(engine).wbLayerThickness();
    auto& w = Probe(engine).wbLayerStore();
    Probe(engine).wbWaterTableDepth() = 0.99999f;
    th[2] = 0.0212f;
    w[2] = 0.009f;
    th[3] = w[3] = 0.0f;
    th[4] = 0.0093f;
    w[4] = 0.45f * 0.0093f;
    const double before = Probe(engine).TotalWater();
    Probe(engine).HandOnTheDaysCrumbs();
    EXPECT_EQ(w[4], 0.0f);
    EXPECT_EQ(w[2], 0.009f);
    EXPECT_NEAR(Probe(engine).TotalWater(), before, 1e-5);
    Probe(engine).RangeChecks();
    EXPECT_FALSE(engine->outcome().stopped()) << engine->outcome().errorText();
}

TEST_F(EngineChecks, TheGroundwaterCrumbsSaltBelowZeroGoesToAStoreWithSaltForIt)
{
    // A pond of half a metre drained in a day down to a hair below the layer: the emptied store 4
    // kept a crumb of salt below zero (-0.0195) that went, with its water, to the sliver of store
    // 2 above, whose salt (0.012) it drove below zero; the range check stopped the run (found by
    // the fuzz target). The crumb goes to a store whose salt can take it.
    startOverDrainsNearTheLayer();
    auto& th = Probe(engine).wbLayerThickness();
    auto& w = Probe(engine).wbLayerStore();
    auto& salt = Probe(engine).wbLayerSalt();
    Probe(engine).wbWaterTableDepth() = 1.00000107f;
    th[2] = 0.0277757645f;
    w[2] = 0.0027f;
    salt[2] = 0.0120861232f;
    th[1] = 849.973328f; // the root zone: roots reaching the layer
    w[1] = 0.45f * 849.973328f - 1.0f;
    salt[1] = 8900.00977f;
    const float rootZoneSalt = salt[1];
    th[3] = w[3] = salt[3] = 0.0f;
    th[4] = -0.00107288361f;
    w[4] = -0.0011f;
    salt[4] = -0.01953125f;
    Probe(engine).HandOnTheDaysCrumbs();
    EXPECT_EQ(salt[4], 0.0f);
    EXPECT_EQ(salt[2], 0.0120861232f);
    EXPECT_FLOAT_EQ(salt[1], rootZoneSalt - 0.01953125f);
    Probe(engine).RangeChecks();
    EXPECT_FALSE(engine->outcome().stopped()) << engine->outcome().errorText();
}

TEST_F(EngineChecks, ACrumbOfSaltBelowZeroIsTakenFromTheStoreBelowAndShowsNoSalinityBelowZero)
{
    // Leaching a store of all its salt at its salinity can take a rounding more than it held: the
    // top soil was left at -1.5e-5 with its water, and handed on an EC of -0.000000. In January
    // there are no roots, so the store below the top soil is store 2.
    auto& salt = Probe(engine).wbLayerSalt();
    ASSERT_EQ(Probe(engine).wbLayerThickness()[1], 0.0f);
    ASSERT_GT(Probe(engine).wbLayerStore()[0], 1.0f);
    ASSERT_GT(salt[2], 1.0f);
    salt[0] = -1.5e-5f;
    Probe(engine).LayerEC()[0] = -1.5e-5f / Probe(engine).wbLayerStore()[0];
    const float below = salt[2];
    Probe(engine).HandOnTheDaysCrumbs();
    EXPECT_EQ(salt[0], 0.0f);
    EXPECT_FLOAT_EQ(salt[2], below - 1.5e-5f);
    EXPECT_EQ(Probe(engine).LayerEC()[0], 0.0f);
    EXPECT_EQ(Probe(engine).LayerECe()[0], 0.0f);
}

TEST_F(EngineChecks, ACrumbThatNoStoreHasRoomForOverflowsFromAFullProfile)
{
    // A water table a few micrometres below the surface, day after day: the sliver of top soil
    // above it kept a crumb of the day's water, which went into the full saturated zone and
    // overfilled it by 0.007 mm a day, until store 4 stood more than a millimetre off its soil
    // and the range check stopped the run (found by the engine fuzz target). With no store to
    // take it, the crumb of water overflows, as the water that fills the profile does; its salt
    // needs no room and stays with the nearest store with soil (a crumb of water overflowing with
    // it carried 2 dS/m x mm per millimetre, saltier than any water of the field).
    auto& th = Probe(engine).wbLayerThickness();
    auto& w = Probe(engine).wbLayerStore();
    auto& salt = Probe(engine).wbLayerSalt();
    const float sat = Probe(engine).wbSoil().Saturation;
    Probe(engine).wbWaterTableDepth() = 6.4e-6f;
    th[0] = 0.0064f;
    w[0] = 0.005f;
    salt[0] = 0.01f;
    th[1] = th[2] = w[1] = w[2] = salt[1] = salt[2] = 0.0f;
    th[3] = Probe(engine).drainLevel() * 1000.0f - th[0];
    w[3] = sat * th[3];
    const float full = w[3];
    ASSERT_GT(th[4], 1000.0f);
    w[4] = sat * th[4];
    const float salt3 = salt[3];
    Probe(engine).HandOnTheDaysCrumbs();
    EXPECT_EQ(w[0], 0.0f);
    EXPECT_EQ(salt[0], 0.0f);
    EXPECT_EQ(w[3], full) << "no room in the saturated zone";
    EXPECT_EQ(Probe(engine).wbSurfaceRunoff()[2], 0.005f);
    EXPECT_EQ(Probe(engine).day().RsOverflowStore, 0.0f);
    EXPECT_EQ(salt[3], salt3 + 0.01f);
}

// A sliver of store 2 under a water table that has just moved, 0.016 mm thick, holds 0.0074 mm
// of water, more than its soil holds saturated (0.0069 mm): its water fraction was handed as 0.467
// over a saturation of 0.430 (found by fuzzing stock records). The overfill goes on with its share
// of the salt, as the other crumbs do.
TEST_F(EngineChecks, ASliversOverfillGoesOnWithItsShareOfTheSalt)
{
    auto& th = Probe(engine).wbLayerThickness();
    auto& w = Probe(engine).wbLayerStore();
    auto& salt = Probe(engine).wbLayerSalt();
    const float sat = Probe(engine).wbSoil().Saturation;
    th[2] = 0.016f;
    w[2] = sat * th[2] + 0.0005f;
    salt[2] = 2.0f * w[2];
    const double water = double(w[0]) + w[1] + w[2] + w[3] + w[4];
    const double salts = double(salt[0]) + salt[1] + salt[2] + salt[3] + salt[4];
    Probe(engine).HandOnTheDaysCrumbs();
    EXPECT_LE(w[2] / th[2], sat * (1.0f + 8.0f * std::numeric_limits<float>::epsilon()));
    EXPECT_NEAR(Probe(engine).wbLayerWaterFraction()[2], sat, 1e-6f);
    EXPECT_NEAR(salt[2] / w[2], 2.0f, 1e-4f) << "the overfill leaves at the sliver's salinity";
    EXPECT_NEAR(double(w[0]) + w[1] + w[2] + w[3] + w[4], water, 1e-3);
    EXPECT_NEAR(double(salt[0]) + salt[1] + salt[2] + salt[3] + salt[4], salts, 1e-3);
}

// Under 75 m of saturated soil without drains a float's step of the groundwater's water is 0.008
// mm, and a water table that ponded and fell back day after day drifted from its store by one step
// each time, in one direction. A sliver of store 2 above it, full, had no soil to give up for a
// water table set higher, so the drift was never taken up: after 400 days the store held 1.3 mm
// more than its soil, and when a lateral outflow drew the water table onto the layer that water
// was left in a store without soil (the range check stopped the run; found by the engine fuzz
// target). The drift goes up to the nearest unsaturated store with room instead.
TEST_F(EngineChecks, AGroundwaterDriftThatTheWaterTableCannotTakeUpGoesToTheSoilAbove)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.crops.clear();
    s.drainage.Installed = false;
    s.drainage.DepthToImpermeable = 75.0f;
    s.settings.InitialWaterTableDepth = 0.1505f;
    start(s);
    auto& th = Probe(engine).wbLayerThickness();
    auto& w = Probe(engine).wbLayerStore();
    auto& salt = Probe(engine).wbLayerSalt();
    const float sat = Probe(engine).wbSoil().Saturation;
    Probe(engine).wbWaterTableDepth() = 0.1505f; // a sliver of store 2 above it
    SetLayerThickness(0.1505f, 0.0f, 0.15f, th.data(), Probe(engine).wbLayerBottom().data());
    th[4] = (75.0f - 0.1505f) * 1000.0f;
    ASSERT_NEAR(th[2], 0.5f, 1e-3f);
    w[2] = sat * th[2]; // full: no soil to give up
    w[0] = 0.3f * th[0];
    const float over = 0.3f; // [mm]
    w[4] = sat * th[4] + over;
    const double water = double(w[0]) + w[1] + w[2] + w[3] + w[4];
    const double salts = double(salt[0]) + salt[1] + salt[2] + salt[3] + salt[4];
    const float groundwaterEC = salt[4] / w[4];
    const float topSoil = w[0];
    Probe(engine).EndOfDayRefresh();
    EXPECT_EQ(Probe(engine).wbWaterTableDepth(), 0.1505f) << "the water table stays";
    EXPECT_NEAR(w[4], sat * th[4], 0.01f) << "the groundwater holds what its soil holds";
    EXPECT_NEAR(w[0], topSoil + over, 0.01f) << "the top soil took the drift";
    EXPECT_NEAR(salt[4] / w[4], groundwaterEC, 1e-5f);
    EXPECT_NEAR(double(w[0]) + w[1] + w[2] + w[3] + w[4], water, 1e-2);
    EXPECT_NEAR(double(salt[0]) + salt[1] + salt[2] + salt[3] + salt[4], salts, 1e-2);
}

// A water table micrometres below the surface over drains on the layer, day after day: the
// groundwater above the drains drifted 0.002 mm over its soil every few days, the slivers above it
// had no soil to give up, and the water table it called for stood above the surface, so the drift
// was never taken up. When a lateral outflow drew the water table onto the layer, store 3's 0.12 mm
// of drift was left in a store without soil (the range check stopped the run; found by the engine
// fuzz target). With no unsaturated store to take it, the profile is full to the surface and the
// drift overflows, at the store's salinity.
TEST_F(EngineChecks, AGroundwaterDriftUnderAFullProfileOverflows)
{
    auto& th = Probe(engine).wbLayerThickness();
    auto& w = Probe(engine).wbLayerStore();
    auto& salt = Probe(engine).wbLayerSalt();
    const float sat = Probe(engine).wbSoil().Saturation;
    const float wt = 2e-6f; // [m]
    Probe(engine).wbWaterTableDepth() = wt;
    SetLayerThickness(wt, 0.0f, 0.15f, th.data(), Probe(engine).wbLayerBottom().data());
    for (size_t i = 0; i < 3; ++i)
        w[i] = salt[i] = 0.0f;
    w[0] = sat * th[0];
    th[3] = (Probe(engine).drainLevel() - wt) * 1000.0f;
    const float over = 0.15f; // [mm]
    w[3] = sat * th[3] + over;
    const float ec3 = 2.0f;
    salt[3] = ec3 * w[3];
    const double water = double(w[0]) + w[1] + w[2] + w[3] + w[4];
    Probe(engine).EndOfDayRefresh();
    EXPECT_EQ(Probe(engine).wbWaterTableDepth(), wt) << "the water table stays";
    EXPECT_NEAR(w[3], sat * th[3], 0.01f) << "the groundwater holds what its soil holds";
    EXPECT_NEAR(Probe(engine).wbSurfaceRunoff()[2], over, 0.01f);
    EXPECT_NEAR(Probe(engine).day().RsOverflowStore, over * ec3, 0.01f * ec3);
    EXPECT_NEAR(double(w[0]) + w[1] + w[2] + w[3] + w[4] + Probe(engine).wbSurfaceRunoff()[2], water, 1e-2);
}

// A store of less than a millimetre of water keeps the ECe of its salt, which needs no water; without
// salinity no salt is followed, and it shows none.
TEST_F(EngineChecks, ARangeCheckLeavesTheECeOfAStoreBelowOneMillimetreToItsSalt)
{
    for (const bool salinity : {true, false}) {
        SCOPED_TRACE(salinity);
        Probe(engine).salinityOn() = salinity;
        Probe(engine).wbLayerStore()[2] = 0.9f;
        Probe(engine).LayerECe()[2] = 5.0f;
        Probe(engine).RangeChecks();
        EXPECT_EQ(Probe(engine).LayerECe()[2], salinity ? 5.0f : 0.0f);
    }
}

TEST_F(EngineChecks, GroundwaterStoreMustBeSaturated)
{
    Probe(engine).wbLayerStore()[4] -= 1.5f;
    Probe(engine).RangeChecks();
    EXPECT_TRUE(engine->outcome().stopped());
    EXPECT_EQ(engine->outcome().stop.reason, StopReason::RangeViolation);
}

} // namespace fluvo::model::engine::test

namespace fluvo::model::engine::test {

namespace {
//! An engine after its set-up and one day.
std::unique_ptr<WaterBalance> AfterSetUp(const EngineScenario& s, VectorResultsSink& sink,
                                         bool drainage = true)
{
    return EngineProbe::AfterRun(s, RunContext{&sink}, Switches{true, drainage, true});
}
} // namespace

TEST(EngineInitialConditions, StoresFromTheRunSettings)
{
    struct Case
    {
        const char* name;
        float wt;
        bool atFieldCapacity;
        float th0, th2;   // [mm]
        float w0, w3, w4; // [mm]
    } cases[] = {
        // At field capacity, drains at 1.55 m: store 4 from the drains down (deeper water table).
        {"field capacity, deep water table", 2.0f, true, 150.0f, 1850.0f, 45.0f, 0.0f, 0.45f * 3000.0f},
        // A water table at 0.10 m: the top soil is 100 mm thick, store 3 reaches the drains.
        {"shallow water table", 0.10f, true, 100.0f, 0.0f, 30.0f, 0.45f * 1450.0f, 0.45f * 3450.0f},
        // At the surface: stores 0 to 2 take field capacity but have no thickness.
        {"at the surface", 0.0f, true, 0.0f, 0.0f, 0.0f, 0.45f * 1550.0f, 0.45f * 3450.0f},
        // Ponded 40 mm: the pond is not soil.
        {"ponded", -0.04f, false, 0.0f, 0.0f, 0.0f, 0.45f * 1550.0f, 0.45f * 3450.0f},
    };
    for (const Case& c : cases) {
        EngineScenario s = CottonOnMaricopa(1);
        s.settings.RunFinishDate = s.settings.RunStartDate - 1; // set-up only
        s.settings.InitialWaterTableDepth = c.wt;
        s.settings.InitialAtFieldCapacity = c.atFieldCapacity;
        VectorResultsSink sink;
        auto e = AfterSetUp(s, sink);
        ASSERT_FALSE(e->outcome().stopped()) << c.name << ": " << e->outcome().errorText();
        EXPECT_TRUE(sink.days.empty());
        EXPECT_NEAR(Probe(e).wbLayerThickness()[0], c.th0, 1e-3f) << c.name;
        EXPECT_NEAR(Probe(e).wbLayerThickness()[2], c.th2, 1e-2f) << c.name;
        EXPECT_NEAR(Probe(e).wbLayerStore()[0], c.w0, 1e-3f) << c.name;
        EXPECT_NEAR(Probe(e).wbLayerStore()[3], c.w3, 1e-2f) << c.name;
        EXPECT_NEAR(Probe(e).wbLayerStore()[4], c.w4, 1e-2f) << c.name;
        // The initial salt lies over the same thickness as the water: the ECe is the one set.
        EXPECT_NEAR(Probe(e).LayerECe()[4], 4.0f, 1e-4f) << c.name;
        if (c.w3 > 0.0f) {
            EXPECT_NEAR(Probe(e).LayerECe()[3], 3.0f, 1e-4f) << c.name;
        }
        EXPECT_EQ(Probe(e).wbPondSalt(), 0.0f);
    }
}

TEST(EngineInitialConditions, CropCopyAndASeasonAcrossTheYearEnd)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.crops = {Wheat()};
    s.crops[0].AdjustInterception = false;
    s.crops[0].MulchCover = 0.0f; // mulch would count as interception
    // 20 January 2004 is day 65 of the wheat planted on 16 November 2003.
    s.settings.RunStartDate = D(2004, 1, 20);
    s.settings.RunFinishDate = D(2004, 6, 30);
    s.climate = Maricopa(s.settings.RunStartDate, 163);
    s.settings.RunCropAtStart = 1;
    s.settings.RunRootDepthAtStart = model::RootDepthOnDay(65, 0.1f, 79, 1.0f);
    EngineRun run(s);
    ASSERT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    VectorResultsSink days;
    const auto engine = EngineProbe::AfterRun(s, RunContext{&days});
    EXPECT_EQ(Probe(engine).CropStartDate(), D(2003, 11, 16));
    EXPECT_EQ(Probe(engine).wbCrop().Kc, 1.1f);
    EXPECT_EQ(Probe(engine).wbCrop().InterceptionA, 1.0f);
    EXPECT_EQ(Probe(engine).wbCrop().InterceptionB, 0.0f);
    // In the ground for its 160 days (the season passes 29 February 2004: one more day).
    const int lastDay = model::AddDays365(D(2003, 11, 16), 159);
    EXPECT_EQ(lastDay, D(2004, 4, 24));
    for (const DayResults& d : run.days())
        EXPECT_EQ(d.CROP, d.NewDate <= lastDay ? 1 : 0) << platform::formatDdMmYyyy(d.NewDate);
    EXPECT_TRUE(run.all([](const DayResults& d) { return d.Interception == 0.0f || d.CROP == 0; }));
}

TEST(EngineInitialConditions, FallowStartPlantsTheSlotPlantedSoonest)
{
    EngineScenario s = CottonOnMaricopa(1);
    s.crops = {Cotton(), Cotton()};
    s.crops[0].PlantingDate = 120;
    s.crops[1].PlantingDate = 110;
    s.settings.RunStartDate = D(2003, 4, 10); // day 100
    s.settings.RunFinishDate = D(2003, 5, 31);
    s.climate = Maricopa(s.settings.RunStartDate, 52);
    EngineRun run(s);
    ASSERT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    EXPECT_EQ(run.days()[10].CROP, 2); // day 110
}

// A water table that starts on a deep impermeable layer leaves no groundwater store, but the
// depth of the stores above, summed from their thicknesses in single precision, can end a crumb
// below the layer: under a 100 m profile store 4 came out -0.0076 mm thick, holding water and
// salt below zero, and on the first day the range check stopped the run (the case the fuzz
// target found, with a saltier groundwater in a soil that drains a hundredth of its volume).
TEST(EngineInitialConditions, AWaterTableOnADeepLayerLeavesNoStoreBelowIt)
{
    for (float layer : {100.0f, 80.0f, 50.0f}) {
        EngineScenario s = CottonOnMaricopa(1);
        s.soil.SoilProfile = 4.0f;
        s.crops[0].MaxRootDepth = 3.62158227f; // reached by 1 August
        s.settings.RunStartDate = D(2003, 8, 1);
        s.settings.RunFinishDate = s.settings.RunStartDate - 1; // set-up only
        s.settings.RunCropAtStart = 1;
        s.settings.RunRootDepthAtStart = s.crops[0].MaxRootDepth;
        s.climate = Maricopa(s.settings.RunStartDate, 1);
        s.drainage.DepthToImpermeable = layer;
        s.settings.InitialWaterTableDepth = layer;
        VectorResultsSink sink;
        auto e = AfterSetUp(s, sink);
        ASSERT_FALSE(e->outcome().stopped()) << layer << ": " << e->outcome().errorText();
        EXPECT_EQ(Probe(e).wbLayerThickness()[4], 0.0f) << layer;
        EXPECT_EQ(Probe(e).wbLayerStore()[4], 0.0f) << layer;
        EXPECT_EQ(Probe(e).wbLayerSalt()[4], 0.0f) << layer;
        s.settings.RunFinishDate = s.settings.RunStartDate;
        EngineRun run(s);
        EXPECT_TRUE(run.clean()) << layer;
    }
}

} // namespace fluvo::model::engine::test
