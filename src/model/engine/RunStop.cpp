/*
 * Maps each error-stop reason to the text the shell shows. The table pairs every reason except
 * None with its message, and reasons that report a number also carry the text that follows that
 * number. StopText finds a reason's line by scanning the table and inserts the number with one
 * decimal. ErrorText adds a line feed and the stop's day to that text. An empty result stands for
 * "no error".
 */
#include "model/engine/RunStop.h"

#include "model/engine/Processes.h"

#include "platform/core/DateSerial.h"

#include <array>

namespace fluvo::model::engine {

namespace {

//! One line of the table: the text, and for a reason that shows a value the text after it
//! (the value is written with one decimal between the two).
struct StopLine
{
    StopReason reason;
    const char* text;
    // Null when the reason's text shows no value; otherwise the text placed right after the value,
    // such as a unit.
    const char* afterValue;
};

// Searched in order, so if a reason appeared twice its first line would win. None has no line
// here, so its text is empty.
constexpr std::array kStops = {
    StopLine{StopReason::InputNotFinite,
             "A value of the soil, drainage, crops or initial conditions is not a number. Please check the "
             "input data.",
             nullptr},
    StopLine{StopReason::WiltingPointNotBelowFieldCapacity,
             "The Water Retention at the Permanent Wilting Point (PWP) should be less than the Water "
             "Retention at Field Capacity. Please revise values before proceeding.",
             nullptr},
    StopLine{StopReason::FieldCapacityNotBelowSaturation,
             "The Water Retention at Field Capacity should be less than the Water Retention at Saturation. "
             "Please revise values before proceeding.",
             nullptr},
    StopLine{StopReason::MoistureAboveSaturation,
             "Please revise value. Moisture content should be between the soil's saturation and permanent "
             "wilting point values!",
             nullptr},
    StopLine{StopReason::DrainsBelowImpermeableLayer,
             "Drains are below the impermeable layer. Please check the drainage data.", nullptr},
    StopLine{StopReason::WaterTableAtMissingDrains,
             "Initial watertable set at drain depth but there are no drains!", nullptr},
    StopLine{StopReason::RootDepthNotCompatible,
             "Initial moisture profile is not compatible with the initial root depth. Please check the "
             "initial conditions.",
             nullptr},
    StopLine{StopReason::StartOutsideSeason,
             "The start date lies outside the season of the crop in the ground. Please check the initial "
             "conditions.",
             nullptr},
    StopLine{StopReason::RootzoneShallowerThanRoots,
             "Depth of rootzone soil (in the run parameters) is less than maximum root depth!", nullptr},
    StopLine{StopReason::WaterTableBelowImpermeableLayer,
             "Initial watertable depth must be less than the depth to the impermeable layer. ", nullptr},
    StopLine{StopReason::ClimateNotFinite,
             "Rainfall or reference evapotranspiration of the day is not a number.", nullptr},
    StopLine{StopReason::InvalidIrrigationRule, "Invalid irrigation rule (read_irrigation_data)", nullptr},
    StopLine{StopReason::IllegalIrrigationPlan, "Illegal irrigation plan", nullptr},
    StopLine{StopReason::TargetSalinityDeclined,
             "The run was ended by the user (the target salinity cannot be reached by irrigation).", nullptr},
    StopLine{StopReason::SaltStress, "Aborting model run due to salt stress factor >1", nullptr},
    StopLine{StopReason::UnsaturatedWaterBalance, "Error in unsaturated water balance of ", "mm"},
    StopLine{StopReason::UnsaturatedSaltBalance, "Error in unsaturated salt balance of ", "%"},
    StopLine{StopReason::SaturatedWaterBalance, "Error in saturated water balance of ", "mm."},
    StopLine{StopReason::CumulativeWaterBalance, "Cumulative error in water balance of ", "mm. "},
    StopLine{StopReason::SaturatedSaltBalance, "Error in saturated salt balance.", nullptr},
    StopLine{StopReason::RangeViolation, "Range violation error", nullptr},
    StopLine{StopReason::DayNotFinite, "A value of the day is not a finite number.", nullptr},
};

} // namespace

std::string StopText(StopReason reason, float value)
{
    for (const StopLine& line : kStops) {
        if (line.reason != reason)
            continue;
        // Texts without a value are returned as they stand, and the value passed in is ignored.
        if (line.afterValue == nullptr)
            return line.text;
        // For example, UnsaturatedWaterBalance with value 1.5 gives "Error in unsaturated water
        // balance of 1.5mm". The text of each line is joined to the value with no space added.
        return line.text + FixedText(static_cast<double>(value), 1) + line.afterValue;
    }
    // Reached for any reason that has no line in the table, None among them.
    return {};
}

std::string ErrorText(const RunStop& stop)
{
    // Keeps RunOutcome::errorText empty for a run with no error stop, instead of returning a bare
    // "Model terminating" line.
    if (stop.reason == StopReason::None)
        return {};
    // The day is a date serial, turned into dd/mm/yyyy by the platform's formatter. The message
    // gets a second line such as "Model terminating on dd/mm/yyyy."
    return StopText(stop.reason, stop.value) + "\nModel terminating on " +
           platform::formatDdMmYyyy(stop.day) + ".";
}

} // namespace fluvo::model::engine
