#pragma once
// The engine's entry over the scenario objects: copies the soil, drainage scenario, crop slots,
// climate series and run settings into an EngineScenario and runs it.

#include "model/Climate.h"
#include "model/Crops.h"
#include "model/Drainage.h"
#include "model/RunSettingsRecord.h"
#include "model/Soil.h"
#include "model/engine/WaterBalance.h"

#include <string>

namespace fluvo::model::engine {

//! The scenario objects a run reads.
struct ScenarioObjects
{
    const Soil& soil;
    const Drainage& drainage;
    const Crops& crops;
    const Climate& climate;
    const RunSettingsRecord& settings;
};

EnginePlan MakeEnginePlan(const IrrigationPlan& plan);
EngineCrop MakeEngineCrop(const CROP& crop);
EngineSoil MakeEngineSoil(const Soil& soil);
EngineDrainage MakeEngineDrainage(const Drainage& drainage);
EngineScenario MakeEngineScenario(const ScenarioObjects& objects);

//! What a run leaves behind.
struct RunOutcome
{
    bool bRunError = false;
    std::string wbRunMessage;
    int stopDate = 0;    //!< [date serial] of an error stop
    std::string message; //!< the error box's text, empty without an error
    int daysHanded = 0;
};

//! Runs the whole simulation of the scenario; the flags switch the processes on.
RunOutcome RunModel(const ScenarioObjects& objects, const RunContext& context, bool IrrigationOn,
                    bool DrainageOn, bool SalinityOn);

} // namespace fluvo::model::engine
