#pragma once
// Plain copies of the scenario that one engine run works on. The engine copies the scenario's
// soil, drainage, crops, climate and run settings into these at the start of a run, so that a
// run never reads the scenario objects again and tests can build a scenario field by field.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fluvo::model::engine {

//! Soil values that the engine reads.
struct EngineSoil
{
    float Saturation = 0.0f;         //!< [fraction]
    float FieldCapacity = 0.0f;      //!< [fraction]
    float PWP = 0.0f;                //!< [fraction]
    float SoilEvapU = 0.0f;          //!< stage-one limit U [mm]
    float SoilEvapAlpha = 0.0f;      //!< stage-two parameter [mm/day^0.5]
    float Tau = 0.0f;                //!< drainage coefficient [fraction]
    float K = 0.0f;                  //!< saturated conductivity [m/day]
    std::int16_t CurveNumber = 0;    //!< runoff curve number
    float LeachingEfficiency = 0.0f; //!< [fraction]
    float SaturatedPaste = 0.0f;     //!< water fraction of the saturated paste
    float SoilProfile = 0.0f;        //!< depth of the soil profile [m]
};

//! Drainage scenario values that the engine reads.
struct EngineDrainage
{
    float DepthToImpermeable = 0.0f; //!< [m]
    bool Installed = false;
    float Depth = 0.0f;   //!< drain depth [m]
    float Size = 0.0f;    //!< pipe diameter [m]
    float Spacing = 0.0f; //!< [m]; the engine holds it as a whole number
    bool seepage = false;
    float SeepageRate = 0.0f; //!< [mm/day]
    bool Tubewells = false;
    float TubewellsRate = 0.0f; //!< [mm/day]
};

//! One rule period of an irrigation plan.
struct EnginePeriod
{
    int PeriodEndDay = 0; //!< last season day of the period
    int ScheduleType = 0; //!< rule code: 10 x timing rule + amount rule
    int TimingValue = 0;  //!< timing parameter
    int AmountValue = 0;  //!< amount parameter
};

//! A grid application of an irrigation plan.
struct EngineApplication
{
    int Day = 0;    //!< season day, 1 the planting day
    int Amount = 0; //!< [mm]
};

//! The irrigation plan of a crop as the engine reads it.
struct EnginePlan
{
    bool GridActive = false;
    std::vector<EngineApplication> Applications;
    std::vector<EnginePeriod> Periods; //!< periods 1..n at index 0..n-1
    bool Rainfall = false;
    int RainfallAmount = 0; //!< [mm]
    int RainfallDays = 0;   //!< [days]
    bool Interception = false;
    bool LimitMaxFlowRate = false;
    float MaxFlowRateValue = 0.0f; //!< [mm/day]
    float WaterSalinity = 0.0f;    //!< [dS/m]
    bool ControlledDrainage = false;
    int CDStartDate = 0; //!< [days after planting]
    int CDDuration = 0;  //!< [days]
    int PIRule = 0;
    int PreIrrigationDay = 0;         //!< [days relative to planting]
    float PreIrrigationAmount = 0.0f; //!< mm, m or dS/m by PIRule
    int SalinityRule = 0;
    bool SalinityRuleActive = false;
    float SalinityRuleTargetValue = 0.0f;
    float SalinityTriggerValue = 0.0f; //!< [dS/m]
};

//! A crop type in a slot, as the engine reads it.
struct EngineCrop
{
    std::string Name;
    int PlantingDate = 0;      //!< day of the year
    int EmergenceDuration = 0; //!< durations [days after planting]
    int Cover20Duration = 0;
    int FullCoverDuration = 0;
    int MaturityDuration = 0;
    int HarvestDuration = 0;
    int MaxRootDuration = 0;
    float PlantingDepth = 0.0f; //!< [m]
    float MaxRootDepth = 0.0f;  //!< [m]
    int MaxCover = 0;           //!< [%]
    int CropCoefficient = 0;    //!< [% of ETo]
    float MulchCover = 0.0f;    //!< [%]
    bool AdjustInterception = false;
    float InterceptionParameterA = 0.0f;
    float InterceptionParameterB = 0.0f; //!< [mm]
    bool ReduceETExcessWater = false;
    float ToleranceSlope = 0.0f;     //!< [%/(dS/m)]
    float ToleranceThreshold = 0.0f; //!< [dS/m]
    float PFraction = 0.0f;
    float Ky = 0.0f;
    float MaxPond = 0.0f; //!< [mm]
    float KcPond = 0.0f;
    EnginePlan IrrigationPlan;
};

//! The daily climate series: one value pair per day from Start.
struct EngineClimate
{
    int Start = 0;               //!< first day [date serial]
    std::vector<float> Rainfall; //!< [mm/day]
    std::vector<float> ET;       //!< reference evapotranspiration [mm/day]
};

//! The run settings that the engine reads at the start of a run.
struct EngineRunSettings
{
    int RunStartDate = 0;                //!< [date serial]
    int RunFinishDate = 0;               //!< [date serial]
    float InitialWaterTableDepth = 0.0f; //!< [m]
    bool InitialAtFieldCapacity = false;
    bool WaterTableAtDrainDepth = false;
    std::array<float, 3> InitialMoistureProfile{}; //!< water fractions of stores 0..2
    std::array<float, 5> InitialSalinityProfile{}; //!< ECe of stores 0..4 [dS/m]
    float InitialECeRootzone = 0.0f;               //!< [dS/m]
    float InitialECeSaturatedZone = 0.0f;          //!< [dS/m]
    float InitialECeGroundwater = 0.0f;            //!< [dS/m]
    int RunCropAtStart = 0;                        //!< slot, 0 for none
    float RunRootDepthAtStart = 0.0f;              //!< [m]
};

//! Everything one run reads of the scenario.
struct EngineScenario
{
    EngineSoil soil;
    EngineDrainage drainage;
    std::vector<EngineCrop> crops; //!< slots 1..Count at index 0..Count-1 (named crops only)
    EngineClimate climate;
    EngineRunSettings settings;
};

} // namespace fluvo::model::engine
