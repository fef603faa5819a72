// The water and salt balance engine over hostile scenarios: every value that the scenario's
// records and run settings hold, anywhere within its field's range and in any combination (the
// editors' cross checks are not assumed), a climate of any values in range, and every
// combination of the operation modes. The days go into a result set, as in the program.

#include "FuzzSupport.h"

#include "model/engine/WaterBalance.h"
#include "platform/core/DateSerial.h"
#include "results/Results.h"

using namespace fluvo::model::engine;

namespace {

EnginePlan plan(fluvo::fuzz::ValueSource& v)
{
    EnginePlan p;
    p.GridActive = v.flag();
    const int applications = v.integer(0, 4);
    for (int i = 0; i < applications; ++i)
        p.Applications.push_back({v.integer(-30, 400), v.integer(0, 500)});
    const int periods = v.integer(0, 4);
    for (int i = 0; i < periods; ++i)
        p.Periods.push_back({v.integer(1, 731), v.integer(0, 6) * 10 + v.integer(0, 5), v.integer(0, 400),
                             v.integer(0, 500)});
    p.Rainfall = v.flag();
    p.RainfallAmount = v.integer(0, 500);
    p.RainfallDays = v.integer(0, 30);
    p.Interception = v.flag();
    p.LimitMaxFlowRate = v.flag();
    p.MaxFlowRateValue = v.between(0.0f, 500.0f);
    p.WaterSalinity = v.between(0.0f, 50.0f);
    p.ControlledDrainage = v.flag();
    p.CDStartDate = v.integer(-100, 400);
    p.CDDuration = v.integer(0, 731);
    p.PIRule = v.integer(0, 3);
    p.PreIrrigationDay = v.integer(-100, 0);
    p.PreIrrigationAmount = v.between(0.0f, 500.0f);
    p.SalinityRule = v.integer(0, 3);
    p.SalinityRuleActive = v.flag();
    p.SalinityRuleTargetValue = v.between(0.0f, 100.0f);
    p.SalinityTriggerValue = v.between(0.0f, 50.0f);
    return p;
}

EngineCrop crop(fluvo::fuzz::ValueSource& v, int slot)
{
    EngineCrop c;
    c.Name = "Crop " + std::to_string(slot);
    c.PlantingDate = v.integer(1, 365);
    c.EmergenceDuration = v.integer(1, 731);
    c.Cover20Duration = v.integer(1, 731);
    c.FullCoverDuration = v.integer(1, 731);
    c.MaturityDuration = v.integer(1, 731);
    c.HarvestDuration = v.integer(1, 731);
    c.MaxRootDuration = v.integer(1, 731);
    c.PlantingDepth = v.between(0.0f, 1.0f);
    c.MaxRootDepth = v.between(0.0f, 5.0f);
    c.MaxCover = v.integer(0, 100);
    c.CropCoefficient = v.integer(0, 200);
    c.MulchCover = v.between(0.0f, 100.0f);
    c.AdjustInterception = v.flag();
    c.InterceptionParameterA = v.between(0.0f, 1.0f);
    c.InterceptionParameterB = v.between(0.0f, 100.0f);
    c.ReduceETExcessWater = v.flag();
    c.ToleranceSlope = v.between(0.0f, 50.0f);
    c.ToleranceThreshold = v.between(0.0f, 10.0f);
    c.PFraction = v.between(0.0f, 1.0f);
    c.Ky = v.between(0.0f, 1.5f);
    c.MaxPond = v.between(0.0f, 50.0f);
    c.KcPond = v.between(0.0f, 2.0f);
    c.IrrigationPlan = plan(v);
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fluvo::fuzz::ValueSource v(data, size);
    EngineScenario s;
    s.soil.Saturation = v.between(0.001f, 1.0f);
    s.soil.FieldCapacity = v.between(0.001f, 1.0f);
    s.soil.PWP = v.between(0.001f, 1.0f);
    s.soil.SoilEvapU = v.between(0.0f, 100.0f);
    s.soil.SoilEvapAlpha = v.between(0.0f, 10.0f);
    s.soil.Tau = v.between(0.01f, 1.0f);
    s.soil.K = v.between(0.0f, 50.0f);
    s.soil.CurveNumber = static_cast<std::int16_t>(v.integer(1, 99));
    s.soil.LeachingEfficiency = v.between(0.01f, 1.0f);
    s.soil.SaturatedPaste = v.between(0.001f, 1.0f);
    s.soil.SoilProfile = v.between(0.5f, 10.0f);
    s.drainage.DepthToImpermeable = v.between(1.0f, 100.0f);
    s.drainage.Installed = v.flag();
    s.drainage.Depth = v.between(0.5f, 5.0f);
    s.drainage.Size = v.between(0.01f, 1.0f);
    s.drainage.Spacing = static_cast<float>(v.integer(1, 1000));
    s.drainage.seepage = v.flag();
    s.drainage.SeepageRate = v.between(0.0f, 10.0f);
    s.drainage.Tubewells = v.flag();
    s.drainage.TubewellsRate = v.between(0.0f, 10.0f);
    const int crops = v.integer(0, 3);
    for (int slot = 1; slot <= crops; ++slot)
        s.crops.push_back(crop(v, slot));

    const int start = fluvo::platform::serialFromYmd(v.integer(1990, 2030), v.integer(1, 12), 1);
    const int days = v.integer(1, 800);
    s.settings.RunStartDate = start;
    s.settings.RunFinishDate = start + days - 1;
    s.settings.InitialWaterTableDepth = v.between(-0.5f, 10.0f);
    s.settings.InitialAtFieldCapacity = v.flag();
    s.settings.WaterTableAtDrainDepth = v.flag();
    for (float& theta : s.settings.InitialMoistureProfile)
        theta = v.between(0.0f, 1.0f);
    for (float& ece : s.settings.InitialSalinityProfile)
        ece = v.between(0.0f, 50.0f);
    s.settings.InitialECeRootzone = v.between(0.0f, 50.0f);
    s.settings.InitialECeSaturatedZone = v.between(0.0f, 50.0f);
    s.settings.InitialECeGroundwater = v.between(0.0f, 50.0f);
    s.settings.RunCropAtStart = v.integer(0, crops);
    s.settings.RunRootDepthAtStart = v.between(0.0f, 5.0f);
    const bool irrigation = v.flag(), drainage = v.flag(), salinity = v.flag();

    // The climate: a pattern of a few days repeated over the run.
    s.climate.Start = start;
    std::vector<std::pair<float, float>> pattern(static_cast<size_t>(v.integer(1, 8)));
    for (auto& [et, rain] : pattern) {
        et = v.between(0.0f, 30.0f);
        rain = v.between(0.0f, 500.0f);
    }
    for (int d = 0; d < days; ++d) {
        s.climate.ET.push_back(pattern[static_cast<size_t>(d) % pattern.size()].first);
        s.climate.Rainfall.push_back(pattern[static_cast<size_t>(d) % pattern.size()].second);
    }

    fluvo::results::Results set;
    fluvo::results::RunInputs inputs;
    inputs.modes = {!irrigation, !drainage, !salinity};
    inputs.runSettings.RunStartDate = s.settings.RunStartDate;
    inputs.runSettings.RunFinishDate = s.settings.RunFinishDate;
    set.LoadInputSummary(QStringLiteral("fuzz"), inputs);
    set.CreateResultsArray(
        fluvo::results::Results::monthsOfRun(s.settings.RunStartDate, s.settings.RunFinishDate), inputs);
    RunContext context;
    context.results = &set;
    WaterBalance engine(s, context);
    engine.RunModel(irrigation, drainage, salinity);
    if (!engine.bRunError)
        set.CalculateAllSummaryData();
    return 0;
}
