#pragma once
// Why and when a run stopped before its finish date. Every stop the engine makes has a reason
// here and one text in the table of RunStop.cpp; the message the shell shows is built from it.

#include <string>

namespace fluvo::model::engine {

//! The reasons a run stops on an error.
enum class StopReason
{
    None, //!< no error: the run reached its finish date, or the run display stopped it
    // set-up
    InputNotFinite,
    WiltingPointNotBelowFieldCapacity,
    FieldCapacityNotBelowSaturation,
    MoistureAboveSaturation,
    DrainsBelowImpermeableLayer,
    WaterTableAtMissingDrains,
    RootDepthNotCompatible,
    StartOutsideSeason,
    RootzoneShallowerThanRoots,
    WaterTableBelowImpermeableLayer,
    // the day
    ClimateNotFinite,
    InvalidIrrigationRule,
    IllegalIrrigationPlan,
    TargetSalinityDeclined,
    SaltStress,
    UnsaturatedWaterBalance, //!< value: the error [mm]
    UnsaturatedSaltBalance,  //!< value: the error [% of the salt]
    SaturatedWaterBalance,   //!< value: the error [mm]
    CumulativeWaterBalance,  //!< value: the cumulative error [mm]
    SaturatedSaltBalance,
    RangeViolation,
    DayNotFinite,
};

//! An error stop: its reason, the day [date serial] and the value the reason's text shows.
struct RunStop
{
    StopReason reason = StopReason::None;
    int day = 0;
    float value = 0.0f;
};

//! The reason's text, with the value where the reason shows one; empty for None.
std::string StopText(StopReason reason, float value = 0.0f);
//! The message of an error stop: the reason's text, a line feed, "Model terminating on
//! dd/mm/yyyy."; empty for None.
std::string ErrorText(const RunStop& stop);

} // namespace fluvo::model::engine
