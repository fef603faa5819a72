#pragma once
// The engine's daily balance checks as pure functions: each takes the day's balance (and the
// finer terms its sums need, in the order the engine adds them) and returns the stop it calls
// for, without a day (the engine stops on the day being worked).

#include "model/DayBalance.h"
#include "model/engine/RunStop.h"

#include <optional>

namespace fluvo::model::engine {

//! The water terms of the day that the balance does not hand on [mm].
struct WaterTerms
{
    float surfaceRunoff = 0.0f; //!< runoff of the surface
    float overflow = 0.0f;      //!< overflow of the pond
    float Q = 0.0f;             //!< percolation out of the unsaturated stores
    float Es = 0.0f;            //!< soil evaporation
    float Ttop = 0.0f;          //!< transpiration from the top soil
    float Troot = 0.0f;         //!< transpiration from the root zone
    float Cap = 0.0f;           //!< capillary rise
    float Ew = 0.0f;            //!< evaporation from the water table
    float Ep = 0.0f;            //!< evaporation of the pond
};

//! The salt terms of the day [dS/m x mm].
struct SaltTerms
{
    float Is = 0.0f;              //!< salt of the irrigation water
    float Ss = 0.0f;              //!< salt of the seepage water
    float Qd = 0.0f;              //!< salt of the drain water
    float St = 0.0f;              //!< salt of the tubewell water
    float percolating = 0.0f;     //!< salt of the water percolating out of the unsaturated stores
    float RsStore = 0.0f;         //!< salt of the runoff
    float RsOverflow = 0.0f;      //!< salt of the pond's overflow
    float RsOverflowStore = 0.0f; //!< salt of the overflow of the saturated zone
};

//! A hundredth of a millimetre, or the rounding of the stores that hold the profile's water. The
//! checks below take the water that sets that rounding's scale: what the profile held and what
//! the day brought to it.
float WaterTolerance(double total);
//! A thousandth of the salt, or the rounding of the day's salt flows, never less than 0.001.
float SaltTolerance(float before, float after, float flows);

//! The change of the unsaturated zone's water that the day's flows call for [mm].
float UnsaturatedWaterIn(const DayBalance& b, const WaterTerms& t);
//! The unsaturated zone's water: its change [mm] against the expected one.
std::optional<RunStop> UnsaturatedWaterCheck(float expected, float change, double waterScale);
//! The unsaturated zone's salt: the profile's salt before and after the unsaturated zone.
std::optional<RunStop> UnsaturatedSaltCheck(float before, float after, const SaltTerms& t);
//! The running sum of a run's daily water errors [mm], and the water its days brought (irrigation,
//! rain and seepage) [mm]: the scale of the rounding that the sum may gather.
struct CumulativeWater
{
    float error = 0.0f;
    double passed = 0.0;
};
//! The rounding that the daily errors of a run may add up to: 10 mm, or one float rounding of the
//! water its days brought where that is more (days that each pass hundreds of metres of water
//! round their balance by a hundredth of a millimetre in one direction).
float CumulativeWaterTolerance(double passed);
//! The whole profile's water; adds the day's error to the cumulative one, which must stay
//! within its tolerance.
std::optional<RunStop> SaturatedWaterCheck(const DayBalance& b, const WaterTerms& t, double waterScale,
                                           CumulativeWater& cumulative);
//! The whole profile's salt: its salt before and after the day.
std::optional<RunStop> SaturatedSaltCheck(float before, float after, const SaltTerms& t);

} // namespace fluvo::model::engine
