// A 30-year run of the water balance engine with irrigation, drainage and salinity on.
#include "model/engine/WaterBalance.h"
#include "platform/core/DateSerial.h"

#include "../tests/model/AzmetClimate.h"

#include <benchmark/benchmark.h>

namespace {

using namespace fluvo::model;
using namespace fluvo::model::engine;

EngineScenario ThirtyYearsOfCotton()
{
    EngineScenario s;
    s.soil = {0.45f, 0.30f, 0.15f, 9.0f, 4.0f, 0.5f, 0.5f, 75, 0.8f, 0.5f, 3.0f};
    s.drainage.DepthToImpermeable = 5.0f;
    s.drainage.Installed = true;
    s.drainage.Depth = 1.5f;
    s.drainage.Size = 0.1f;
    s.drainage.Spacing = 40.0f;
    s.drainage.seepage = true;
    s.drainage.SeepageRate = 0.5f;
    EngineCrop c;
    c.Name = "Cotton";
    c.PlantingDate = 100;
    c.EmergenceDuration = 10;
    c.Cover20Duration = 40;
    c.FullCoverDuration = 80;
    c.MaturityDuration = 150;
    c.HarvestDuration = 180;
    c.MaxRootDuration = 90;
    c.PlantingDepth = 0.1f;
    c.MaxRootDepth = 1.2f;
    c.MaxCover = 90;
    c.CropCoefficient = 115;
    c.AdjustInterception = true;
    c.InterceptionParameterA = 0.5f;
    c.InterceptionParameterB = 1.0f;
    c.ReduceETExcessWater = true;
    c.ToleranceThreshold = 7.7f;
    c.ToleranceSlope = 5.2f;
    c.PFraction = 0.5f;
    c.Ky = 0.85f;
    c.KcPond = 1.0f;
    c.IrrigationPlan.Periods = {{30, 11, 7, 40}, {200, 41, 50, 80}};
    c.IrrigationPlan.WaterSalinity = 2.0f;
    s.crops = {c};
    const int start = fluvo::platform::serialFromYmd(2003, 1, 1);
    const int days = 10958;
    const Climate climate = testdata::azmetClimate(start, days);
    s.climate.Start = start;
    for (int i = 1; i <= days; ++i) {
        s.climate.ET.push_back(climate.ETValue(i).value_or(0.0f));
        s.climate.Rainfall.push_back(climate.RainfallValue(i).value_or(0.0f));
    }
    s.settings.RunStartDate = start;
    s.settings.RunFinishDate = start + days - 1;
    s.settings.InitialWaterTableDepth = 2.0f;
    s.settings.InitialAtFieldCapacity = true;
    s.settings.InitialECeRootzone = 2.0f;
    s.settings.InitialECeSaturatedZone = 3.0f;
    s.settings.InitialECeGroundwater = 4.0f;
    return s;
}

//! Keeps the 22 values of every day, as the results store does.
class KeepingSink : public ResultsSink
{
public:
    std::vector<DayResults> days;
    void AddResults(const DayResults& day) override { days.push_back(day); }
};

void BM_EngineRun30Years(benchmark::State& state)
{
    const EngineScenario scenario = ThirtyYearsOfCotton();
    std::int64_t simulated = 0;
    for (auto _ : state) {
        KeepingSink sink;
        sink.days.reserve(10958);
        WaterBalance engine(scenario, RunContext{&sink});
        engine.RunModel(true, true, true);
        if (engine.bRunError || sink.days.size() != 10958u) {
            state.SkipWithError(engine.errorText().c_str());
            break;
        }
        simulated += static_cast<std::int64_t>(sink.days.size());
        benchmark::DoNotOptimize(sink.days.data());
    }
    state.counters["days_per_second"] =
        benchmark::Counter(static_cast<double>(simulated), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineRun30Years)->Unit(benchmark::kMillisecond);

} // namespace
