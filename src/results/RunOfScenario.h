#pragma once
// A headless run of a scenario into a result set: the description and run parameters from the
// scenario, every day of the engine handed to the set's AddResults, no display. The shell's Run
// command does the same with the run display pacing the set.

#include "model/engine/ScenarioAdapter.h"
#include "results/Results.h"

namespace fluvo::results {

//! The values a result set records of the scenario objects of a run.
RunInputs runInputsFrom(const model::engine::ScenarioObjects& objects, const OperationModes& modes,
                        bool cdVersion = false, int intDisplayOn = 2);
//! The same from the engine's copy of a scenario (names of soil, drainage and climate given).
RunInputs runInputsFrom(const model::engine::EngineScenario& scenario, const OperationModes& modes,
                        const QString& soilName = {}, const QString& drainageName = {},
                        const QString& climateFileName = {});

//! A run whose days the set could not all store stops on that error, as an engine stop does: the
//! outcome takes the set's runProblem as its message (an engine stop already there stays).
void stopOnRunProblem(const Results& set, model::engine::RunOutcome& outcome);

//! Sets up the result set ("tmp", months of the run) and runs the scenario into it without
//! display. The engine's outcome tells whether the run stopped on an error.
model::engine::RunOutcome runHeadless(Results& set, const model::engine::ScenarioObjects& objects,
                                      const OperationModes& modes);
//! The same for the engine's copy of a scenario; false when the run stopped on an error.
bool runHeadless(Results& set, const model::engine::EngineScenario& scenario, const RunInputs& inputs);

} // namespace fluvo::results
