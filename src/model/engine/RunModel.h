#pragma once
// The engine's one entry: a whole run of the daily water and salt balance of a scenario, from
// its start to its finish date, every day handed to the context's sinks. The engine never shows
// anything: an error stop is the outcome's RunStop, whose ErrorText the shell shows.

#include "model/DayBalance.h"
#include "model/DayResults.h"
#include "model/engine/EngineInputs.h"
#include "model/engine/RunInterfaces.h"
#include "model/engine/RunStop.h"

#include <string>

namespace fluvo::model::engine {

//! What one run reads besides the scenario.
struct RunContext
{
    ResultsSink* results = nullptr;      //!< receives every day (required)
    const RunState* runState = nullptr;  //!< null: always running, no display
    CD_Data* cdData = nullptr;           //!< null: not the controlled-drainage variant
    CD_ResultsSink* cdResults = nullptr; //!< receives the variant's days
    Questions* questions = nullptr;      //!< null: every question is answered No
    DayBalanceSink* balances = nullptr;  //!< receives every day's balance (optional)
};

//! The processes a run works.
struct Switches
{
    bool irrigation = true;
    bool drainage = true;
    bool salinity = true;
};

//! What a run leaves behind.
struct RunOutcome
{
    RunStop stop;                   //!< reason None: no error stop
    int daysHanded = 0;             //!< days handed to the results
    double initialTotalWater = 0.0; //!< water of the profile at the end of the set-up [mm]
    double initialTotalSalt = 0.0;  //!< salt of the profile and pond at the end of the set-up [dS/m x mm]

    bool stopped() const { return stop.reason != StopReason::None; }
    //! The message of the error stop, empty without one.
    std::string errorText() const { return ErrorText(stop); }
};

//! Runs the whole simulation of the scenario; each run starts afresh.
RunOutcome RunModel(const EngineScenario& scenario, const RunContext& context, Switches switches);

} // namespace fluvo::model::engine
