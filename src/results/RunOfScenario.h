#pragma once
// A headless run of a scenario into a result set: the description and run parameters from the
// scenario, every day of the engine handed to the set's AddResults, no display. The shell's Run
// command does the same with the run display pacing the set.

#include "model/engine/ScenarioAdapter.h"
#include "results/Results.h"

#include <string>

namespace fluvo::results {

//! The values a result set records of the scenario objects of a run.
RunInputs runInputsFrom(const model::engine::ScenarioObjects& objects, const OperationModes& modes,
                        bool cdVersion = false, int intDisplayOn = 2);
//! The same from the engine's copy of a scenario (names of soil, drainage and climate given).
RunInputs runInputsFrom(const model::engine::EngineScenario& scenario, const OperationModes& modes,
                        const QString& soilName = {}, const QString& drainageName = {},
                        const QString& climateFileName = {});

//! The message of a failed run, empty when it went well: the engine's error stop, or else the
//! set's runProblem (a run whose days the set could not all store stops on it as on an engine
//! stop).
std::string runFailure(const Results& set, const model::engine::RunOutcome& outcome);

//! A headless run's end: the engine's outcome and the message of a failure.
struct HeadlessRun
{
    model::engine::RunOutcome outcome;
    std::string failure; //!< empty when the run went well
    bool ok() const { return failure.empty(); }
};

//! Sets up the result set ("tmp", months of the run) and runs the scenario into it without
//! display.
HeadlessRun runHeadless(Results& set, const model::engine::ScenarioObjects& objects,
                        const OperationModes& modes);
//! The same for the engine's copy of a scenario.
HeadlessRun runHeadless(Results& set, const model::engine::EngineScenario& scenario, const RunInputs& inputs);

} // namespace fluvo::results
