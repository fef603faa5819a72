#pragma once
// The five soil layers of the initial profiles (0 top soil, 1 root zone, 2 unsaturated zone
// below the roots, 3 saturated zone above the drains, 4 saturated zone below the drains) and the
// crop in the ground on the start date, as the profile editor shows them.

#include "model/Crops.h"

#include <array>
#include <string>

namespace fluvo::run {

//! What `ModSettings.ShowProfiles` is handed, in its order.
struct ProfileInputs
{
    float Sat = 0.0f;     //!< water fraction at saturation [fraction]
    float FC = 0.0f;      //!< water fraction at field capacity [fraction]
    float PWP = 0.0f;     //!< water fraction at the wilting point [fraction]
    float W = 0.0f;       //!< water table [m] below the surface; negative when ponded
    float Dd = 0.0f;      //!< drain depth [m]
    float P = 0.0f;       //!< impermeable layer, or the soil profile while drainage is off [m]
    float R = 0.0f;       //!< root depth on the start date [m]; 0 when fallow
    std::string cropName; //!< "Fallow" when no crop is in the ground
    int startDate = 0;    //!< first day of the run [date serial]
};

//! Thickness T(i) and bottom depth D(i) of each layer [m].
struct ProfileLayers
{
    std::array<float, 5> T{};
    std::array<float, 5> D{};
};

//! Works out the layers; drainsInstalled is read only while drainage is on.
ProfileLayers computeProfileLayers(const ProfileInputs& in, bool drainageOff, bool drainsInstalled);

//! Days since planting of a season of h days planted on day p + 1 of the year, on day doy of the
//! year (0 on 1 January) of a year of n days; a season that began the year before counts on.
int daysSincePlanting(int doy, int p, int h, int n);

//! The crop in the ground on day s of a run from s to f: its slot (0 when fallow), name and root
//! depth [m].
struct CropAtStart
{
    int slot = 0;
    std::string name = "Fallow";
    float rootDepth = 0.0f;
};
CropAtStart cropAtStart(const model::Crops& crops, int s, int f);

} // namespace fluvo::run
