// Saving and loading a 30-year result set (10958 days with summaries and seasons), and a
// headless 30-year engine run handed to a result set and saved.

#include "SyntheticRun.h"

#include "engine/EngineFixture.h"
#include "results/Results.h"
#include "results/RunOfScenario.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

using namespace fluvo::results;
using namespace fluvo::results::test;

namespace {

void fillThirtyYears(Results& set)
{
    // The set is filled from 1 January 1990 to 31 December 2019, which is 10958 days.
    runRotation(set, ymd(1990, 1, 1), ymd(2019, 12, 31));
    set.setFileName(QStringLiteral("thirty.drr"));
}

} // namespace

static void BM_ResultsSave30Years(benchmark::State& state)
{
    QTemporaryDir dir;
    Results set;
    // The set is filled once before timing, and each pass saves it over the same file.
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
        // The file is written once before timing. The save's result is not checked here, so a
        // failed save appears as a load failure in the loop.
        set.SaveResultsFile(dir.path(), path);
    }
    for (auto _ : state) {
        Results set;
        // Each pass gives a fresh set the saved file's name and full path before loading it.
        set.setFileName(QStringLiteral("thirty.drr"));
        set.setFilePath(path);
        if (!set.LoadResultsFile(OperationModes{}))
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(set.rows());
    }
}
BENCHMARK(BM_ResultsLoad30Years)->Unit(benchmark::kMillisecond);

static void BM_RunAndSave30Years(benchmark::State& state)
{
    QTemporaryDir dir;
    const auto scenario = fluvo::model::engine::test::CottonOnMaricopa(30);
    // The scenario and its run inputs are made once; each pass runs the engine headless into a new
    // set and saves it, so both the run and the save are timed.
    const RunInputs inputs = runInputsFrom(scenario, {});
    const QString path = dir.filePath(QStringLiteral("run.drr"));
    for (auto _ : state) {
        Results set;
        // The save is tried only after a successful run.
        if (!runHeadless(set, scenario, inputs).ok() || !set.SaveResultsFile(dir.path(), path))
            state.SkipWithError("run or save failed");
    }
}
BENCHMARK(BM_RunAndSave30Years)->Unit(benchmark::kMillisecond);
