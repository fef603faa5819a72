#pragma once
// Whole engine runs for the engine's own tests, through the program's entry (RunModel): the run's
// outcome and days, every day checked by the fixture's BalanceSink. The tests that look inside an
// engine run it through their EngineProbe.

#include "EngineFixture.h"
#include "EngineProbe.h"

#include "model/engine/RunModel.h"

#include <functional>
#include <memory>

namespace fluvo::model::engine::test {

//! Runs a scenario; every day passes the engine's own checks and the sink's.
struct EngineRun
{
    explicit EngineRun(const EngineScenario& s, bool irrigation = true, bool drainage = true,
                       bool salinity = true, RunContext extra = {},
                       std::function<void(const BalanceSink&)> prepare = {})
        : scenario(s)
    {
        const Switches switches{irrigation, drainage, salinity};
        context = extra;
        sink = std::make_unique<BalanceSink>(scenario, switches);
        context.results = sink.get();
        context.balances = sink.get();
        if (prepare)
            prepare(*sink);
        outcome = RunModel(scenario, context, switches);
    }
    RunOutcome outcome;
    EngineScenario scenario;
    RunContext context;
    std::unique_ptr<BalanceSink> sink;
    const std::vector<DayResults>& days() const { return sink->days; }
    //! The run went to its end without an error stop, and every day passed the sink's checks.
    ::testing::AssertionResult clean() const
    {
        if (outcome.stopped())
            return ::testing::AssertionFailure() << "the run stopped: " << outcome.errorText();
        if (sink->failures > 0)
            return ::testing::AssertionFailure() << sink->failures << " failures of the daily checks";
        return ::testing::AssertionSuccess();
    }
    template <class P> bool any(P p) const { return std::any_of(days().begin(), days().end(), p); }
    template <class P> bool all(P p) const { return std::all_of(days().begin(), days().end(), p); }
};

//! The engine after a run of the scenario's first day, the day's values cleared: the state that
//! a test sets before calling one process.
struct AfterFirstDay
{
    AfterFirstDay(EngineScenario s, bool irrigation, bool drainage, bool salinity)
        : scenario(OneDay(std::move(s))),
          engine(
              EngineProbe::AfterRun(scenario, RunContext{&sink}, Switches{irrigation, drainage, salinity})),
          e(*engine)
    {
        Probe(e).clearDay();
    }
    static EngineScenario OneDay(EngineScenario s)
    {
        s.settings.RunFinishDate = s.settings.RunStartDate;
        return s;
    }
    VectorResultsSink sink;
    EngineScenario scenario;
    std::unique_ptr<WaterBalance> engine;
    WaterBalance& e;
};

inline EngineScenario Fallow()
{
    EngineScenario s = CottonOnMaricopa(1);
    s.crops.clear();
    return s;
}

} // namespace fluvo::model::engine::test
