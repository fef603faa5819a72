/*
 * Copies the scenario's soil, drainage, crop slots, climate series and run settings into the
 * engine's plain structs, then runs the engine on that copy. MakeEngineScenario builds the soil
 * and drainage first and then each crop, whose irrigation plan goes through MakeEnginePlan and,
 * for rule schedules, MakeEnginePeriod. Values the objects cannot supply become 0, except for
 * climate readings, which become NaN. The scenario objects are only read.
 */
#include "model/engine/ScenarioAdapter.h"

#include <cmath>

namespace fluvo::model::engine {

namespace {

//! A rule period of the plan: its end day, schedule type and the timing and amount values the
//! type's two digits read (the timing by the tens, the amount by the units).
EnginePeriod MakeEnginePeriod(const IrrigationPlan& p, int k)
{
    EnginePeriod period;
    // A period with no end day gets day 0.
    period.PeriodEndDay = p.PeriodEndDay(k).value_or(0);
    period.ScheduleType = p.PeriodScheduleType(k);
    // The tens digit selects the timing value. For ScheduleType 31, 31 / 10 = 3 reads FixedDeficit
    // and 31 % 10 = 1 reads FixedAmount. Tens digits 0, 2, 5, 8 and 9 leave TimingValue as
    // EnginePeriod sets it.
    switch (period.ScheduleType / 10) {
    case 1:
        period.TimingValue = p.FixedInterval(k).value_or(0);
        break;
    case 3:
    case 4:
        period.TimingValue = p.FixedDeficit(k).value_or(0);
        break;
    case 6:
        period.TimingValue = p.FixedSatDeficit(k).value_or(0);
        break;
    case 7:
        period.TimingValue = p.FixedPondDepth(k).value_or(0);
        break;
    default:
        break;
    }
    // Units digits 0, 4, 5, 8 and 9 read no amount and leave AmountValue at its default.
    switch (period.ScheduleType % 10) {
    case 1:
        period.AmountValue = p.FixedAmount(k).value_or(0);
        break;
    case 2:
    case 3:
        period.AmountValue = p.FixedReturnDeficit(k).value_or(0);
        break;
    case 6:
        period.AmountValue = p.ReturnSatDeficit(k).value_or(0);
        break;
    case 7:
        period.AmountValue = p.ReturnPondDepth(k).value_or(0);
        break;
    default:
        break;
    }
    return period;
}

} // namespace

EnginePlan MakeEnginePlan(const IrrigationPlan& p)
{
    EnginePlan e;
    e.GridActive = p.GridActive();
    // A plan carries either the grid of dated applications or the rule periods, never both. The
    // other list stays empty.
    if (e.GridActive) {
        // Application and period indices on the plan run from 1 through their count, so a count of
        // 0 adds nothing.
        for (int a = 1; a <= p.NumberOfApplications(); ++a)
            e.Applications.push_back({p.ApplicationDay(a).value_or(0), p.ApplicationAmount(a).value_or(0)});
    } else {
        for (int k = 1; k <= p.NumberOfPeriods(); ++k)
            e.Periods.push_back(MakeEnginePeriod(p, k));
    }
    // The rainfall, drainage-control, pre-irrigation and salinity-rule settings are copied in both
    // modes.
    e.Rainfall = p.Rainfall();
    e.RainfallAmount = p.RainfallAmount();
    e.RainfallDays = p.RainfallDays();
    e.Interception = p.Interception();
    e.LimitMaxFlowRate = p.LimitMaxFlowRate();
    e.MaxFlowRateValue = p.MaxFlowRateValue();
    e.WaterSalinity = p.WaterSalinity();
    e.ControlledDrainage = p.ControlledDrainage();
    e.CDStartDate = p.CDStartDate();
    e.CDDuration = p.CDDuration();
    e.PIRule = p.PIRule;
    e.PreIrrigationDay = p.PreIrrigationDay();
    e.PreIrrigationAmount = p.PreIrrigationAmount();
    e.SalinityRule = p.SalinityRule;
    e.SalinityRuleActive = p.SalinityRuleActive;
    e.SalinityRuleTargetValue = p.SalinityRuleTargetValue;
    e.SalinityTriggerValue = p.SalinityTriggerValue;
    return e;
}

EngineCrop MakeEngineCrop(const CROP& c)
{
    EngineCrop e;
    e.Name = c.Name();
    e.PlantingDate = c.PlantingDate();
    e.EmergenceDuration = c.EmergenceDuration();
    e.Cover20Duration = c.Cover20Duration();
    e.FullCoverDuration = c.FullCoverDuration();
    e.MaturityDuration = c.MaturityDuration();
    e.HarvestDuration = c.HarvestDuration();
    e.MaxRootDuration = c.MaxRootDuration();
    e.PlantingDepth = c.PlantingDepth();
    e.MaxRootDepth = c.MaxRootDepth();
    e.MaxCover = c.MaxCover();
    e.CropCoefficient = c.CropCoefficient();
    e.MulchCover = c.MulchCover();
    e.AdjustInterception = c.AdjustInterception();
    e.InterceptionParameterA = c.InterceptionParameterA();
    e.InterceptionParameterB = c.InterceptionParameterB();
    e.ReduceETExcessWater = c.ReduceETExcessWater();
    e.ToleranceSlope = c.ToleranceSlope();
    e.ToleranceThreshold = c.ToleranceThreshold();
    e.PFraction = c.PFraction();
    e.Ky = c.Ky();
    e.MaxPond = c.MaxPond();
    e.KcPond = c.KcPond();
    // Each crop carries its own plan, so crops in different slots can be irrigated differently.
    e.IrrigationPlan = MakeEnginePlan(c.IrrigationPlan());
    return e;
}

EngineSoil MakeEngineSoil(const Soil& s)
{
    EngineSoil e;
    e.Saturation = s.Saturation();
    e.FieldCapacity = s.FieldCapacity();
    e.PWP = s.PWP();
    e.SoilEvapU = s.SoilEvapU();
    e.SoilEvapAlpha = s.SoilEvapAlpha();
    e.Tau = s.Tau();
    e.K = s.K();
    e.CurveNumber = s.CurveNumber();
    e.LeachingEfficiency = s.LeachingEfficiency();
    e.SaturatedPaste = s.SaturatedPaste();
    e.SoilProfile = s.SoilProfile();
    return e;
}

EngineDrainage MakeEngineDrainage(const Drainage& d)
{
    EngineDrainage e;
    e.DepthToImpermeable = d.DepthToImpermeable();
    e.Installed = d.Installed();
    e.Depth = d.Depth();
    e.Size = d.Size();
    e.Spacing = d.Spacing();
    e.seepage = d.seepage();
    e.SeepageRate = d.SeepageRate();
    e.Tubewells = d.Tubewells();
    e.TubewellsRate = d.TubewellsRate();
    return e;
}

EngineScenario MakeEngineScenario(const ScenarioObjects& o)
{
    EngineScenario e;
    // The soil must be copied before the settings are, because the initial moisture profile is
    // computed from e.soil.FieldCapacity.
    e.soil = MakeEngineSoil(o.soil);
    e.drainage = MakeEngineDrainage(o.drainage);
    const int count = o.crops.Count();
    // Crop slots are numbered from 1. A Crops object with a count of 0 yields a scenario with no
    // crops.
    for (int slot = 1; slot <= count; ++slot)
        e.crops.push_back(MakeEngineCrop(o.crops.CROP(slot)));
    const Climate& c = o.climate;
    e.climate.Start = c.Start();
    // Both series are sized to the climate's day count. The 1-based day i is stored at index i -
    // 1, so day 1 goes to index 0.
    const int days = c.dayCount();
    e.climate.Rainfall.resize(static_cast<size_t>(days));
    e.climate.ET.resize(static_cast<size_t>(days));
    for (int i = 1; i <= days; ++i) {
        // A value that does not read is not a number, which stops the run on its day.
        e.climate.Rainfall[static_cast<size_t>(i - 1)] = c.RainfallValue(i).value_or(std::nanf(""));
        e.climate.ET[static_cast<size_t>(i - 1)] = c.ETValue(i).value_or(std::nanf(""));
    }
    const RunSettingsRecord& r = o.settings;
    // The run dates and the initial water-table state are copied as the settings record holds
    // them.
    e.settings.RunStartDate = r.RunStartDate;
    e.settings.RunFinishDate = r.RunFinishDate;
    e.settings.InitialWaterTableDepth = r.InitialWaterTableDepth;
    e.settings.InitialAtFieldCapacity = r.InitialAtFieldCapacity;
    e.settings.WaterTableAtDrainDepth = r.WaterTableAtDrainDepth;
    // The run starts each unsaturated store where the profile editor shows it.
    for (std::size_t i = 0; i < r.InitialMoistureProfile.size(); ++i)
        e.settings.InitialMoistureProfile[i] = ProfileMoisture(r, i, e.soil.FieldCapacity);
    // Unlike the moisture profile, the salinity profile and the starting ECe values are copied
    // unchanged.
    e.settings.InitialSalinityProfile = r.InitialSalinityProfile;
    e.settings.InitialECeRootzone = r.InitialECeRootzone;
    e.settings.InitialECeSaturatedZone = r.InitialECeSaturatedZone;
    e.settings.InitialECeGroundwater = r.InitialECeGroundwater;
    e.settings.RunCropAtStart = r.RunCropAtStart;
    e.settings.RunRootDepthAtStart = r.RunRootDepthAtStart;
    return e;
}

RunOutcome RunModel(const ScenarioObjects& objects, const RunContext& context, Switches switches)
{
    // A fresh EngineScenario is built on every call, and the engine overload is called with that
    // copy.
    return RunModel(MakeEngineScenario(objects), context, switches);
}

} // namespace fluvo::model::engine
