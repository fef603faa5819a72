#pragma once
// What the engine hands on at the end of every simulated day, in the order of the results
// store's daily call. Values are single precision as the engine computes them.

#include <array>
#include <cstdint>

namespace fluvo::model {

//! Values of the five soil stores, index 0 the top soil .. 4 the deep saturated store.
using StoreValues = std::array<float, 5>;

struct DayResults
{
    std::int32_t NewDate = 0;     //!< the simulated day [date serial]
    std::int16_t CROP = 0;        //!< crop slot in the ground, 0 for none
    float RootDepth = 0.0f;       //!< [m]
    float CropCover = 0.0f;       //!< [fraction]
    float Rainfall = 0.0f;        //!< [mm]
    float Interception = 0.0f;    //!< [mm]
    float SurfaceRunOff = 0.0f;   //!< runoff and overflow [mm]
    float ActualET = 0.0f;        //!< [mm]
    float Irrigation = 0.0f;      //!< [mm]
    float Deficit = 0.0f;         //!< root-zone deficit below field capacity [mm]
    float WaterTableDepth = 0.0f; //!< below the surface, negative when ponded [m]
    float DrainFlow = 0.0f;       //!< [mm]
    StoreValues ECs{};            //!< ECe of the stores [dS/m]
    StoreValues theta{};          //!< water fraction of the stores [fraction]
    StoreValues stor{};           //!< water of the stores [mm]
    StoreValues EC{};             //!< EC of the soil water of the stores [dS/m]
    float ECd = 0.0f;             //!< EC of the drain water [dS/m]
    StoreValues thickness{};      //!< depth of the lower boundary of each store [m]
    float SalPercent = 1.0f;      //!< salinity stress factor, 1 for none
    float mcStress = 1.0f;        //!< water stress factor (shortage and excess), 1 for none
    float EAM = 0.0f;             //!< easily available moisture of the root zone [mm]
    float Tmax = 0.0f;            //!< the day's potential transpiration [mm]
};

//! Receives the days of a run; the results store implements it.
class ResultsSink
{
public:
    virtual ~ResultsSink() = default;
    virtual void AddResults(const DayResults& day) = 0;
};

} // namespace fluvo::model
