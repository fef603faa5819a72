#pragma once
// The run's dates, annual summary day and initial conditions of the current scenario: a plain
// record. The order and widths of its fields are the layout that results files carry it in
// (model/io/RunSettingsPacking.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace fluvo::model {

//! The value of RunFileName: Empty until a saved scenario is opened, then the scenario's stored
//! file-name value (a text or Null).
struct RunFileNameValue
{
    //! Variant type codes as stored: 0 Empty, 1 Null, 8 text; other codes keep `number`.
    std::int16_t typeCode = 0;
    std::string text; //!< UTF-8, when typeCode is 8
    double number = 0.0;

    static RunFileNameValue empty() { return {}; }
    static RunFileNameValue null() { return {1, {}, 0.0}; }
    static RunFileNameValue fromText(std::string t) { return {8, std::move(t), 0.0}; }
    bool isEmpty() const { return typeCode == 0; }
    bool isNull() const { return typeCode == 1; }
    bool isText() const { return typeCode == 8; }
    bool operator==(const RunFileNameValue&) const = default;
};

struct RunSettingsRecord
{
    bool RunSettingsSet = false;          //!< the settings were confirmed or restored
    std::int32_t RunStartDate = 0;        //!< first simulated day [date serial]
    std::int32_t RunFinishDate = 0;       //!< last simulated day, inclusive [date serial]
    RunFileNameValue RunFileName;         //!< kept with a saved scenario
    bool AnnualSummaryOn = false;         //!< annual summary records are wanted
    std::int32_t SummaryDayOfYear = 0;    //!< day of a 365-day year that ends a summary year [1..365]
    bool SummaryAtHarvest = false;        //!< summaries at harvest instead of a fixed day
    float InitialRootzoneDeficit = 0.0f;  //!< [mm] below field capacity
    bool InitialAtFieldCapacity = false;  //!< the unsaturated soil starts at field capacity
    float RootzoneSoilDepth = 0.0f;       //!< [m]
    float InitialWaterTableDepth = 0.0f;  //!< [m] below the surface; negative: ponded depth
    bool WaterTableAtDrainDepth = false;  //!< the water table starts at the drains
    float InitialECeRootzone = 0.0f;      //!< [dS/m]
    float InitialECeSaturatedZone = 0.0f; //!< [dS/m]
    float InitialECeGroundwater = 0.0f;   //!< [dS/m]
    std::array<float, 3> InitialMoistureProfile{}; //!< water fractions of stores 0..2 [fraction]
    std::array<float, 5> InitialSalinityProfile{}; //!< ECe of stores 0..4 [dS/m]
    std::int32_t RunCropAtStart = 0;               //!< crop slot in the ground on the start date, 0 none
    float RunRootDepthAtStart = 0.0f;              //!< that crop's root depth on the start date [m]

    bool operator==(const RunSettingsRecord&) const = default;
};

//! The water fraction that the moisture profile gives unsaturated layer i (0 top soil, 1 root zone,
//! 2 below the roots): a stored moisture not above 0 was never defined (a session's profile before
//! one is confirmed, or a scenario saved from "Field Capacity"), and stands for field capacity, as
//! the profile editor shows it.
inline float ProfileMoisture(const RunSettingsRecord& r, std::size_t i, float fieldCapacity)
{
    const float m = r.InitialMoistureProfile[i];
    return m > 0.0f ? m : fieldCapacity;
}

} // namespace fluvo::model
