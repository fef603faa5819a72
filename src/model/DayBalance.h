#pragma once
// The day's water and salt balance of the whole profile (stores and pond), handed on beside the
// day's results: what came in, what went out and what the profile gained. Single precision as
// the engine computes it.

#include <array>
#include <cstdint>

namespace fluvo::model {

struct DayBalance
{
    std::int32_t day = 0;      //!< the simulated day [date serial]
    float rain = 0.0f;         //!< [mm]
    float irrigation = 0.0f;   //!< [mm]
    float interception = 0.0f; //!< [mm]
    float runoff = 0.0f;       //!< runoff and overflow [mm]
    float actualET = 0.0f;     //!< actual evapotranspiration [mm]
    float drainFlow = 0.0f;    //!< [mm]
    float seepage = 0.0f;      //!< lateral seepage into the profile, negative out of it [mm]
    float tubewellFlow = 0.0f; //!< [mm]
    float storeChange = 0.0f;  //!< the change of the water of the stores and the pond [mm]
    float saltIn = 0.0f;       //!< salt of irrigation and seepage water [dS/m x mm]
    //! Salt that left by every door [dS/m x mm]: the drain water (the deep percolation without
    //! drainage), the tubewell water, the runoff (of the curve number and of a top soil that could
    //! not take the day's water), the overflow (of the pond, of water risen from the saturated zone,
    //! and of a crumb or a drift of the water table that no store has room for) and the lateral
    //! seepage out.
    float saltOut = 0.0f;
    float saltChange = 0.0f; //!< the change of the salt of the stores and the pond [dS/m x mm]
    float saltHeld = 0.0f;   //!< the salt of the stores and the pond at the day's end [dS/m x mm]
    // The doors the salt goes in and out by, each with its water above [dS/m x mm]: saltOut is the
    // sum of the drain water's, the tubewells', the runoff's and the seepage's on a day it goes out;
    // the seepage's on a day it comes in is part of saltIn.
    float drainSalt = 0.0f;    //!< salt of the drain water (of the deep percolation without drainage)
    float tubewellSalt = 0.0f; //!< salt of the tubewell water
    float runoffSalt = 0.0f;   //!< salt of the runoff and the overflow
    float seepageSalt = 0.0f;  //!< salt of the lateral seepage, into the profile positive, out negative
    float pondSalt = 0.0f;     //!< the salt of the pond at the day's end, part of saltHeld [dS/m x mm]
    //! The salt of each store at the day's end, the rest of saltHeld [dS/m x mm]; a store that
    //! evaporated dry keeps its salt, which no EC shows.
    std::array<float, 5> storeSalt{};
    //! The salinity of the water that reached the ground: the irrigation's salt in the day's
    //! irrigation and rain that the canopy did not hold back nor the curve number run off [dS/m].
    float groundSalinity = 0.0f;
    //! The salinity of the saltiest water that went down to the saturated zone: the percolation, the
    //! soil water of the stores the water table rose through and the pond's water that sank [dS/m].
    float fromAboveSalinity = 0.0f;
    // What may concentrate the salt of each store in a day, store by store [mm]: the water that left
    // it and left its salt behind. Every other move takes a store's water with its salt.
    //! Evaporation and transpiration from the store, the capillary rise whose salt rose into it, the
    //! irrigation water that the canopy and the mulch held back (whose salt reaches the top soil),
    //! and what left a pond whose salt it took (the pond's evaporation and that irrigation).
    std::array<float, 5> evaporated{};
    //! The water an unsaturated store passed down, which takes the store's salt at the soil's
    //! leaching efficiency only.
    std::array<float, 5> drained{};
};

//! Receives the day's balance of a run, before the day's results.
class DayBalanceSink
{
public:
    virtual ~DayBalanceSink() = default;
    virtual void AddBalance(const DayBalance& balance) = 0;
};

} // namespace fluvo::model
