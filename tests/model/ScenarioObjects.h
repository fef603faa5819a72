#pragma once
// The engine tests' loam over drains at 1.5 m with one cotton crop, as the program's scenario
// objects (the ones the record selection fills and the Run command hands to the engine), a
// constant climate and run settings: the scenario that the headless, run-to-file, adapter and run
// display tests share.

#include "model/Climate.h"
#include "model/Crop.h"
#include "model/Drainage.h"
#include "model/RunSettingsRecord.h"
#include "model/Soil.h"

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

//! Drains at 1.5 m, 40 m apart, over an impermeable layer at 5 m.
inline Drainage drainsAt15()
{
    Drainage drainage;
    drainage.setScenario("Drains 1.5 m");
    drainage.setDepth(1.5);
    drainage.setSize(0.1);
    drainage.setSpacing(40);
    drainage.setDepthToImpermeable(5.0);
    drainage.setInstalled(true);
    return drainage;
}

//! Cotton sown on day 100 and harvested 180 days later, without an irrigation plan.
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

//! 5 mm of reference evapotranspiration and 1 mm of rain every day [mm/day].
inline Climate constantClimate(int start, int days)
{
    return Climate::fromValues(start, std::vector<float>(static_cast<size_t>(days), 5.0f),
                               std::vector<float>(static_cast<size_t>(days), 1.0f), "Constant");
}

//! The state the shared scenarios start from (the program's run settings or the engine's own):
//! field capacity, the water table at 2 m, ECe 2, 3 and 4 dS/m in the root zone, the saturated
//! zone and the groundwater.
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
