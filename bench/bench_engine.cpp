// A 30-year run of the water balance engine with irrigation, drainage and salinity on.
#include "model/engine/RunModel.h"

#include "engine/EngineFixture.h"

#include <benchmark/benchmark.h>

namespace {

using namespace fluvo::model;
using namespace fluvo::model::engine;

//! Keeps the 22 values of every day, as the results store does.
class KeepingSink : public ResultsSink
{
public:
    std::vector<DayResults> days;
    void AddResults(const DayResults& day) override { days.push_back(day); }
};

void BM_EngineRun30Years(benchmark::State& state)
{
    // Cotton on a loam with drains, 30 years of Maricopa weather: the engine tests' scenario.
    const EngineScenario scenario = engine::test::CottonOnMaricopa(30);
    std::int64_t simulated = 0;
    for (auto _ : state) {
        KeepingSink sink;
        sink.days.reserve(10958);
        const RunOutcome outcome = RunModel(scenario, RunContext{&sink}, Switches{});
        if (outcome.stopped() || sink.days.size() != 10958u) {
            state.SkipWithError(outcome.errorText().c_str());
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
