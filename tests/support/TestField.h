#pragma once
// The test field, as the program's own scenario objects (the ones the record selection fills and
// the Run command hands to the engine): a loam over drains at 1.5 m, cotton and the other test
// crops with their irrigation plans, a constant climate and the run settings with the starting
// state. Every test and benchmark that builds a scenario starts from here; the engine tests take
// the engine's copy through the program's ScenarioAdapter (engine/EngineFixture.h), and the made-up
// result sets describe their run through runInputsFrom (results/SyntheticRun.h).

#include "model/Climate.h"
#include "model/Crop.h"
#include "model/Drainage.h"
#include "model/IrrigationPlan.h"
#include "model/RunSettingsRecord.h"
#include "model/Soil.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace fluvo::model::test {

inline Soil loamSoil()
{
    Soil soil;
    soil.setName("Loam");
    soil.setSaturation(0.45);
    soil.setFieldCapacity(0.30);
    soil.setPWP(0.15);
    soil.setSoilEvapU(9);
    soil.setSoilEvapAlpha(4);
    soil.setTau(0.5);
    soil.setK(0.5);
    soil.setCurveNumber(75);
    soil.setLeachingEfficiency(0.8);
    soil.setSaturatedPaste(0.5);
    soil.setSoilProfile(3.0);
    return soil;
}

//! Drains `depth` m deep and `spacing` m apart over an impermeable layer at 5 m.
inline Drainage drains(double depth = 1.5, double spacing = 40.0)
{
    char name[32];
    std::snprintf(name, sizeof name, "Drains %g m", depth);
    Drainage drainage;
    drainage.setScenario(name);
    drainage.setDepth(depth);
    drainage.setSize(0.1);
    drainage.setSpacing(spacing);
    drainage.setDepthToImpermeable(5.0);
    drainage.setInstalled(true);
    return drainage;
}

//! Drains at 1.5 m, 40 m apart.
inline Drainage drainsAt15()
{
    return drains();
}

//! A period of an irrigation plan: its last day, schedule type (timing rule * 10 + amount rule)
//! and the two values of its rules.
struct PlanPeriod
{
    int endDay = 0;
    int scheduleType = 0;
    int timing = 0;
    int amount = 0;
};

//! A plan of periods, stored as the plan's packed lists are, with its water's salinity [dS/m].
inline IrrigationPlan periodPlan(std::initializer_list<PlanPeriod> periods, double waterSalinity)
{
    const auto item = [](int v) {
        char text[8];
        std::snprintf(text, sizeof text, "%03d", v);
        return std::string(text);
    };
    std::string dates, types, timings, amounts;
    for (const PlanPeriod& p : periods) {
        dates += item(p.endDay);
        types += item(p.scheduleType);
        timings += item(p.timing);
        amounts += item(p.amount);
    }
    IrrigationPlan plan;
    plan.setGridActive(false);
    plan.setNumberOfApplications(static_cast<double>(periods.size()));
    plan.setTabScheduleDates(dates);
    plan.setTabSchedulePlans(types);
    plan.setTabScheduleTimings(timings);
    plan.setTabScheduleAmounts(amounts);
    plan.SetPeriods();
    plan.setWaterSalinity(waterSalinity);
    return plan;
}

//! Irrigate 40 mm every 7 days until day 30, then 80 mm when the deficit reaches 50 % of TAM,
//! at 2 dS/m.
inline IrrigationPlan deficitPlan()
{
    return periodPlan({{30, 11, 7, 40}, {200, 41, 50, 80}}, 2.0);
}

//! Cotton's season and tolerances: sown on day 100 and harvested 180 days later, without an
//! irrigation plan.
inline void setCotton(CROP& crop)
{
    crop.setName("Cotton");
    crop.setPlantingDate(100);
    crop.setEmergenceDuration(10);
    crop.setCover20Duration(40);
    crop.setFullCoverDuration(80);
    crop.setMaturityDuration(150);
    crop.setHarvestDuration(180);
    crop.setMaxRootDuration(90);
    crop.setPlantingDepth(0.1);
    crop.setMaxRootDepth(1.2);
    crop.setMaxCover(90);
    crop.setCropCoefficient(115);
    crop.setToleranceThreshold(7.7);
    crop.setToleranceSlope(5.2);
    crop.setPFraction(0.5);
    crop.setKy(0.85);
    crop.setKcPond(1.0);
}

//! The engine tests' cotton: the season above, intercepting rain, feeling excess water and
//! irrigated by the deficit plan.
inline CROP cotton()
{
    CROP crop;
    setCotton(crop);
    crop.setAdjustInterception(true);
    crop.setInterceptionParameterA(0.5);
    crop.setInterceptionParameterB(1);
    crop.setReduceETExcessWater(true);
    crop.setIrrigationPlan(deficitPlan());
    return crop;
}

//! Winter wheat sown on day 320, its season running into the next year.
inline CROP wheat()
{
    CROP crop = cotton();
    crop.setName("Wheat");
    crop.setPlantingDate(320);
    crop.setHarvestDuration(160);
    crop.setMaturityDuration(130);
    crop.setMaxRootDuration(80);
    crop.setMaxRootDepth(1.0);
    crop.setCropCoefficient(110);
    crop.setMulchCover(30);
    crop.setToleranceThreshold(6.0);
    crop.setToleranceSlope(7.1);
    crop.setKy(1.0);
    crop.setIrrigationPlan(periodPlan({{30, 11, 10, 50}, {160, 32, 60, 10}}, 2.0));
    return crop;
}

//! Paddy rice on day 160 that keeps 50 mm of water standing: irrigated when the pond is below
//! 20 mm.
inline CROP rice()
{
    CROP crop = cotton();
    crop.setName("Paddy Rice");
    crop.setPlantingDate(160);
    crop.setHarvestDuration(120);
    crop.setMaturityDuration(100);
    crop.setMaxRootDuration(60);
    crop.setMaxRootDepth(0.5);
    crop.setMaxPond(100);
    crop.setKcPond(1.1);
    crop.setReduceETExcessWater(false);
    crop.setToleranceThreshold(3.0);
    crop.setToleranceSlope(12.0);
    crop.setKy(1.0);
    crop.setIrrigationPlan(periodPlan({{120, 77, 20, 50}}, 2.0));
    return crop;
}

//! 5 mm of reference evapotranspiration and 1 mm of rain every day [mm/day].
inline Climate constantClimate(int start, int days)
{
    return Climate::fromValues(start, std::vector<float>(static_cast<size_t>(days), 5.0f),
                               std::vector<float>(static_cast<size_t>(days), 1.0f), "Constant");
}

//! The state the test runs start from (the program's run settings or the engine's own): field
//! capacity, the water table at 2 m, ECe 2, 3 and 4 dS/m in the root zone, the saturated zone and
//! the groundwater.
template <class Settings> void setStartingState(Settings& settings)
{
    settings.InitialWaterTableDepth = 2.0f;
    settings.InitialAtFieldCapacity = true;
    settings.InitialECeRootzone = 2.0f;
    settings.InitialECeSaturatedZone = 3.0f;
    settings.InitialECeGroundwater = 4.0f;
}

//! A run from start to finish from the starting state.
inline RunSettingsRecord runSettings(int start, int finish)
{
    RunSettingsRecord settings;
    settings.RunSettingsSet = true;
    settings.RunStartDate = start;
    settings.RunFinishDate = finish;
    settings.SummaryDayOfYear = 365;
    setStartingState(settings);
    return settings;
}

} // namespace fluvo::model::test
