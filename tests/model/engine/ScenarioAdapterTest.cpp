// The engine's entry over the scenario objects reads them as the engine's own copies do.
#include "model/engine/ScenarioAdapter.h"
#include "EngineRun.h"

namespace fluvo::model::engine::test {

TEST(EngineScenarioAdapter, RunsTheScenarioObjectsLikeTheEngineScenario)
{
    // The expected scenario's climate is overwritten with the values read back from the Climate
    // object, so both runs see the same rounded inputs; compare them exactly only after this step.
    EngineScenario expected = CottonOnMaricopa(1);
    // The climate series keeps one decimal, as its file does.
    const Climate climate =
        Climate::fromValues(expected.climate.Start, expected.climate.ET, expected.climate.Rainfall);
    // Climate days count from 1, while the series vectors start at 0: day i goes to element i - 1.
    for (int i = 1; i <= climate.dayCount(); ++i) {
        expected.climate.ET[static_cast<size_t>(i - 1)] = *climate.ETValue(i);
        expected.climate.Rainfall[static_cast<size_t>(i - 1)] = *climate.RainfallValue(i);
    }

    const Soil soil = model::test::loamSoil();
    const Drainage drainage = model::test::drainsAt15();
    Crops crops;
    CROP& c = crops.AddCrop(1);
    c = model::test::cotton(); // the engine tests' cotton, with its period plan
    c.CalculateDailyCropGrowth();
    // Slot 2 holds no crop; the adapter must skip it, or the two runs would differ.
    crops.AddCrop(2); // an empty slot takes no part
    const RunSettingsRecord settings =
        model::test::runSettings(expected.settings.RunStartDate, expected.settings.RunFinishDate);

    VectorResultsSink sink;
    RunContext context;
    context.results = &sink;
    const RunOutcome outcome =
        RunModel(ScenarioObjects{soil, drainage, crops, climate, settings}, context, Switches{});
    ASSERT_FALSE(outcome.stopped()) << outcome.errorText();
    EXPECT_TRUE(outcome.errorText().empty());

    EngineRun direct(expected);
    // ASSERT, not EXPECT: the loop below indexes both day lists by the same i, so the sizes must
    // match first.
    ASSERT_EQ(sink.days.size(), direct.days().size());
    for (size_t i = 0; i < sink.days.size(); ++i) {
        // Exact float equality: any extra rounding in how the adapter hands values to the engine
        // fails here, with the day index printed.
        ASSERT_EQ(sink.days[i].stor, direct.days()[i].stor) << i;
        ASSERT_EQ(sink.days[i].Irrigation, direct.days()[i].Irrigation) << i;
        ASSERT_EQ(sink.days[i].ECs, direct.days()[i].ECs) << i;
    }
}

TEST(EngineScenarioAdapter, AStopCarriesTheMessageOfTheErrorBox)
{
    Soil soil;
    soil.setSaturation(0.45);
    soil.setFieldCapacity(0.3);
    soil.setPWP(0.15);
    Drainage drainage;
    // No drains installed, together with WaterTableAtDrainDepth set below, is the combination that
    // makes the run stop.
    drainage.setInstalled(false);
    drainage.setDepthToImpermeable(5.0);
    Crops crops;
    const Climate climate = Climate::fromValues(D(2003, 1, 1), {5.0f, 5.0f}, {0.0f, 0.0f});
    RunSettingsRecord settings;
    settings.RunStartDate = D(2003, 1, 1);
    settings.RunFinishDate = D(2003, 1, 2);
    settings.WaterTableAtDrainDepth = true;
    VectorResultsSink sink;
    RunContext context;
    context.results = &sink;
    const RunOutcome outcome =
        RunModel(ScenarioObjects{soil, drainage, crops, climate, settings}, context, Switches{});
    EXPECT_EQ(outcome.stop.reason, StopReason::WaterTableAtMissingDrains);
    EXPECT_EQ(
        outcome.errorText(),
        "Initial watertable set at drain depth but there are no drains!\nModel terminating on 01/01/2003.");
    // The stop comes before the first day is written, so the sink receives no results.
    EXPECT_TRUE(sink.days.empty());
}

} // namespace fluvo::model::engine::test
