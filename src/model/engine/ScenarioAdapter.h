#pragma once
// The engine's entry over the scenario objects: copies the soil, drainage scenario, crop slots,
// climate series and run settings into an EngineScenario and runs it.

#include "model/Climate.h"
#include "model/Crops.h"
#include "model/Drainage.h"
#include "model/RunSettingsRecord.h"
#include "model/Soil.h"
#include "model/engine/RunModel.h"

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

//! Runs the whole simulation of the scenario objects' copy (RunModel of RunModel.h).
RunOutcome RunModel(const ScenarioObjects& objects, const RunContext& context, Switches switches);

} // namespace fluvo::model::engine
