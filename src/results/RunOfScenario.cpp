/*
 * Gathers everything a result set records about a run (names, soil and drain values, crop slots,
 * operation modes and run settings) into RunInputs, from either the scenario objects or an engine
 * scenario. runHeadless then fills a Results set: it writes the input summary, sizes the daily
 * array from the run's months, and calls RunModel with the set in its context. Failure text comes
 * from the outcome when the run stopped, and from the set otherwise.
 */
#include "results/RunOfScenario.h"

#include "model/engine/RunInterfaces.h"
#include "model/engine/RunModel.h"

namespace fluvo::results {

namespace {

// QString::fromStdString reads the bytes as UTF-8, which is the reason for the helper's name.
QString fromUtf8(const std::string& s)
{
    return QString::fromStdString(s);
}

void setModes(RunInputs& in, const OperationModes& modes)
{
    in.modes = modes;
}

} // namespace

// Reads up to four crop slots when cdVersion is set and up to three otherwise. Reading stops at
// the first slot that hasSlot rejects, so slots after a gap are never read.
RunInputs runInputsFrom(const model::engine::ScenarioObjects& objects, const OperationModes& modes,
                        bool cdVersion, int intDisplayOn)
{
    RunInputs in;
    in.soilName = fromUtf8(objects.soil.Name());
    in.drainageName = fromUtf8(objects.drainage.Scenario());
    in.climateFileName = fromUtf8(objects.climate.FileName());
    // This count caps the loop only; the list can still be shortened by the trim below.
    const int slotCount = cdVersion ? 4 : 3;
    for (int slot = 1; slot <= slotCount; ++slot) {
        if (!objects.crops.hasSlot(slot))
            break;
        const auto& crop = objects.crops.CROP(slot);
        CropSlotInputs c;
        c.name = fromUtf8(crop.Name());
        c.planName = fromUtf8(crop.IrrigationPlan().Name());
        c.MaxRootDepth = crop.MaxRootDepth();
        c.ToleranceThreshold = crop.ToleranceThreshold();
        c.ToleranceSlope = crop.ToleranceSlope();
        c.PFraction = crop.PFraction();
        c.Ky = crop.Ky();
        in.crops.push_back(c);
    }
    // Only slots whose crop has a name count (Crops.Count).
    while (static_cast<int>(in.crops.size()) > objects.crops.Count())
        in.crops.pop_back();
    in.cdVersion = cdVersion;
    in.drainDepth = objects.drainage.Depth();
    in.drainSpacing = objects.drainage.Spacing();
    in.drainSize = objects.drainage.Size();
    in.depthToImpermeable = objects.drainage.DepthToImpermeable();
    in.drainsInstalled = objects.drainage.Installed();
    in.saturation = objects.soil.Saturation();
    in.fieldCapacity = objects.soil.FieldCapacity();
    in.pwp = objects.soil.PWP();
    in.soilProfile = objects.soil.SoilProfile();
    setModes(in, modes);
    // The scenario's settings are copied whole, unlike in the engine-scenario overload, which
    // copies them field by field.
    in.runSettings = objects.settings;
    in.intDisplayOn = intDisplayOn;
    return in;
}

// The names are taken as given. Every crop in scenario.crops is added, with no slot limit and no
// plan name, and cdVersion is not set here.
RunInputs runInputsFrom(const model::engine::EngineScenario& scenario, const OperationModes& modes,
                        const QString& soilName, const QString& drainageName, const QString& climateFileName)
{
    RunInputs in;
    in.soilName = soilName;
    in.drainageName = drainageName;
    in.climateFileName = climateFileName;
    for (const auto& crop : scenario.crops) {
        CropSlotInputs c;
        c.name = fromUtf8(crop.Name);
        c.MaxRootDepth = crop.MaxRootDepth;
        c.ToleranceThreshold = crop.ToleranceThreshold;
        c.ToleranceSlope = crop.ToleranceSlope;
        c.PFraction = crop.PFraction;
        c.Ky = crop.Ky;
        in.crops.push_back(c);
    }
    in.drainDepth = scenario.drainage.Depth;
    in.drainSpacing = scenario.drainage.Spacing;
    in.drainSize = scenario.drainage.Size;
    in.depthToImpermeable = scenario.drainage.DepthToImpermeable;
    in.drainsInstalled = scenario.drainage.Installed;
    in.saturation = scenario.soil.Saturation;
    in.fieldCapacity = scenario.soil.FieldCapacity;
    in.pwp = scenario.soil.PWP;
    in.soilProfile = scenario.soil.SoilProfile;
    setModes(in, modes);
    const auto& s = scenario.settings;
    auto& r = in.runSettings;
    // This overload fixes the summary day at 365 and intDisplayOn at 2 instead of taking them from
    // the caller.
    r.RunSettingsSet = true;
    r.RunStartDate = s.RunStartDate;
    r.RunFinishDate = s.RunFinishDate;
    r.SummaryDayOfYear = 365;
    r.InitialAtFieldCapacity = s.InitialAtFieldCapacity;
    r.InitialWaterTableDepth = s.InitialWaterTableDepth;
    r.WaterTableAtDrainDepth = s.WaterTableAtDrainDepth;
    r.InitialECeRootzone = s.InitialECeRootzone;
    r.InitialECeSaturatedZone = s.InitialECeSaturatedZone;
    r.InitialECeGroundwater = s.InitialECeGroundwater;
    r.InitialMoistureProfile = s.InitialMoistureProfile;
    r.InitialSalinityProfile = s.InitialSalinityProfile;
    r.RunCropAtStart = s.RunCropAtStart;
    r.RunRootDepthAtStart = s.RunRootDepthAtStart;
    in.intDisplayOn = 2;
    return in;
}

std::string runFailure(const Results& set, const model::engine::RunOutcome& outcome)
{
    // The outcome's error text takes precedence over any problem that the set itself recorded.
    if (outcome.stopped())
        return outcome.errorText();
    return set.runProblem().toStdString();
}

HeadlessRun runHeadless(Results& set, const model::engine::ScenarioObjects& objects,
                        const OperationModes& modes)
{
    // The engine scenario and the inputs come from the same objects. The two-argument call uses
    // the header's defaults for runInputsFrom's remaining parameters.
    return runHeadless(set, model::engine::MakeEngineScenario(objects), runInputsFrom(objects, modes));
}

HeadlessRun runHeadless(Results& set, const model::engine::EngineScenario& scenario, const RunInputs& inputs)
{
    // The set is prepared in order: the input summary under the run name "tmp", then the array
    // sized by the months between the run's start and finish dates, and then the run.
    set.LoadInputSummary(QStringLiteral("tmp"), inputs);
    set.CreateResultsArray(
        Results::monthsOfRun(inputs.runSettings.RunStartDate, inputs.runSettings.RunFinishDate), inputs);
    const model::FixedRunState state(1, 2);
    model::engine::RunContext context;
    // The context holds raw pointers to the set and to state, which lives on this call's stack, so
    // both are valid only until runHeadless returns.
    context.results = &set;
    context.runState = &state;
    HeadlessRun run;
    // The three flags turn irrigation, drainage and salinity on, each as the inverse of its mode's
    // off switch.
    run.outcome = model::engine::RunModel(
        scenario, context,
        {!inputs.modes.irrigationOff, !inputs.modes.drainageOff, !inputs.modes.salinityOff});
    run.failure = runFailure(set, run.outcome);
    return run;
}

} // namespace fluvo::results
