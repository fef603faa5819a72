// Saving and loading a 30-year result set (10958 days with summaries and seasons), and a
// headless 30-year engine run handed to a result set and saved.

#include "SyntheticRun.h"

#include "AzmetClimate.h"
#include "results/Results.h"
#include "results/RunOfScenario.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace fluvo::results;
using namespace fluvo::results::test;

namespace {

void fillThirtyYears(Results& set)
{
    runRotation(set, ymd(1990, 1, 1), ymd(2019, 12, 31));
    set.setFileName(QStringLiteral("thirty.drr"));
}

} // namespace

static void BM_ResultsSave30Years(benchmark::State& state)
{
    QTemporaryDir dir;
    Results set;
    fillThirtyYears(set);
    const QString path = dir.filePath(QStringLiteral("thirty.drr"));
    for (auto _ : state) {
        if (!set.SaveResultsFile(dir.path(), path))
            state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_ResultsSave30Years)->Unit(benchmark::kMillisecond);

static void BM_ResultsLoad30Years(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("thirty.drr"));
    {
        Results set;
        fillThirtyYears(set);
        set.SaveResultsFile(dir.path(), path);
    }
    for (auto _ : state) {
        Results set;
        set.setFileName(QStringLiteral("thirty.drr"));
        set.setFilePath(path);
        if (!set.LoadResultsFile(OperationModes{}))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(set.rows());
    }
}
BENCHMARK(BM_ResultsLoad30Years)->Unit(benchmark::kMillisecond);

namespace {

//! Cotton on a loam with drains, 30 years of Maricopa weather from 1 January 1990.
fluvo::model::engine::EngineScenario thirtyYearScenario()
{
    using namespace fluvo::model::engine;
    EngineScenario s;
    s.soil.Saturation = 0.45f;
    s.soil.FieldCapacity = 0.30f;
    s.soil.PWP = 0.15f;
    s.soil.SoilEvapU = 9.0f;
    s.soil.SoilEvapAlpha = 4.0f;
    s.soil.Tau = 0.5f;
    s.soil.K = 0.5f;
    s.soil.CurveNumber = 75;
    s.soil.LeachingEfficiency = 0.8f;
    s.soil.SaturatedPaste = 0.5f;
    s.soil.SoilProfile = 3.0f;
    s.drainage.DepthToImpermeable = 5.0f;
    s.drainage.Installed = true;
    s.drainage.Depth = 1.5f;
    s.drainage.Size = 0.1f;
    s.drainage.Spacing = 40.0f;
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
    c.ToleranceThreshold = 7.7f;
    c.ToleranceSlope = 5.2f;
    c.PFraction = 0.5f;
    c.Ky = 0.85f;
    c.KcPond = 1.0f;
    c.IrrigationPlan.Periods = {{30, 11, 7, 40}, {200, 41, 50, 80}};
    c.IrrigationPlan.WaterSalinity = 2.0f;
    s.crops = {c};
    const int start = ymd(1990, 1, 1);
    const int finish = ymd(2019, 12, 31);
    // The 2003-2020 record repeated year by year, as the engine tests do.
    const auto record = fluvo::model::testdata::readAzmet();
    const int firstYear = record.begin()->first;
    const int years = static_cast<int>(record.size());
    s.climate.Start = start;
    for (int d = start; d <= finish; ++d) {
        const auto& year = record.at(firstYear + (fluvo::platform::yearOf(d) - 1990) % years);
        auto day = year.find(fluvo::platform::dayOfYear(d));
        if (day == year.end())
            day = std::prev(year.end());
        s.climate.ET.push_back(day->second.et);
        s.climate.Rainfall.push_back(day->second.rain);
    }
    s.settings.RunStartDate = start;
    s.settings.RunFinishDate = finish;
    s.settings.InitialWaterTableDepth = 2.0f;
    s.settings.InitialAtFieldCapacity = true;
    s.settings.InitialECeRootzone = 2.0f;
    s.settings.InitialECeSaturatedZone = 3.0f;
    s.settings.InitialECeGroundwater = 4.0f;
    return s;
}

} // namespace

static void BM_RunAndSave30Years(benchmark::State& state)
{
    QTemporaryDir dir;
    const auto scenario = thirtyYearScenario();
    const RunInputs inputs = runInputsFrom(scenario, {});
    const QString path = dir.filePath(QStringLiteral("run.drr"));
    for (auto _ : state) {
        Results set;
        if (!runHeadless(set, scenario, inputs) || !set.SaveResultsFile(dir.path(), path))
            state.SkipWithError("run or save failed");
    }
}
BENCHMARK(BM_RunAndSave30Years)->Unit(benchmark::kMillisecond);
