#pragma once
// The engine's process formulas as free functions of plain numbers, so that each can be
// checked against hand-worked cases. Day values are single precision throughout.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace fluvo::model::engine {

// The crop calendar (planting, harvest, root depth and cover by day) is the model's own, declared
// in model/CropCalendar.h, which the engine shares with the crop slots and the growth table.

// ---- surface water ----
//! Interception of an input P [mm] by a cover c with parameters a and b [mm].
float CropInterception(float P, float c, float a, float b);

//! Curve-number retention parameters worked out from a curve number.
struct CurveNumberParams
{
    float w1 = 0.0f;
    float w2 = 0.0f;
    float Smax = 0.0f; //!< [mm]
};
CurveNumberParams CurveNumberParameters(int CN);
//! Retention S [mm] for the top-soil wetness w (water fraction / saturation).
float CurveNumberRetention(const CurveNumberParams& p, float w);
//! Runoff [mm] of an input P [mm] on a top soil at water fraction theta.
float CurveNumberRunoff(const CurveNumberParams& p, float P, float theta, float sat);
//! Ponded depth [mm] of a water-table depth [m].
float PondDepth(float depth);
inline float LimitedSum(float limit, float x, float y)
{
    return x + y < limit ? x + y : limit;
}
inline float MinOf(float a, float b)
{
    return a < b ? a : b;
}
inline float MaxOf(float a, float b)
{
    return a > b ? a : b;
}
//! Adds amount x factor to target and takes it from source.
inline void Transfer(float& target, float& source, float amount, float factor)
{
    const float m = amount * factor;
    target += m;
    source -= m;
}
//! Water [mm] of a soil layer of depth [m] at a water fraction.
float LayerWater(float depth, float fraction);
//! The salt [dS/m x mm] that a flow carrying `carried` takes from a store holding `held`: no more
//! than the store holds, and no less than none. A store's salt, and so its salinity, can be a
//! crumb below 0, which is no salt to give.
inline float SaltTaken(float carried, float held)
{
    return MinOf(MaxOf(carried, 0.0f), MaxOf(held, 0.0f));
}
//! Moves the salt [dS/m x mm] that a flow carries from one store to another, within what the
//! source holds (SaltTaken).
inline void MoveSalt(float& target, float& source, float carried)
{
    Transfer(target, source, SaltTaken(carried, source), 1.0f);
}
inline float SafeRatio(float a, float b)
{
    return b > 0.0f ? a / b : 0.0f;
}
inline float InflowSalinity(float a, float b, float c)
{
    return a + b > 0.0f ? a * c / (a + b) : 0.0f;
}

// ---- evaporation and transpiration ----
//! Stage-two evaporation on day t [mm]; 0 for alpha 0.
float StageTwoEvaporation(float t, float alpha);
//! Days into stage two that a stage-two sum [mm] stands for; 0 for alpha 0.
float StageTwoDays(float sum, float alpha);
//! Upward flux [mm/day] from a water table at wt [m] to the middle of a root zone of depth
//! rootdepth [m] in a soil of conductivity k [m/day].
float CapillaryRise(float k, float rootdepth, float wt);
//! Salt stress factor for a root-zone ECe; 1 below the threshold or for a Ky of 0.
float SaltStressFactor(float ece, float threshold, float slope, float ky);

// ---- unsaturated zone ----
//! Share of its thickness that a store at water fraction theta drains in a day.
float DrainageRate(float tau, float sat, float fc, float theta);

// ---- geometry ----
//! Thicknesses [mm] of stores 0..2 for a water table wt, roots root and top soil top [m];
//! sets bottom[1] and bottom[2] [m].
void SetLayerThickness(float wt, float root, float top, float* thickness, float* bottom);

// ---- saturated zone ----
//! Hooghoudt's equivalent depth [m] of a layer D [m] below drains of diameter size [m] and
//! spacing L [m]; 0 for a layer of no thickness, and never deeper than the layer counted.
float EquivalentDepth(float D, float size, float L);
//! Flow exponent of the drain formula for a depth-to-half-spacing ratio rho.
float DrainFlowExponent(float rho);
//! Drain flow [mm/day] for a head H [m] over drains of radius r [m].
float DrainFlow(float K, float H, float r, float n, float halfSpacing, float sat, float fc);
//! Share of the drain flow that passes below the drain level.
float FlowFractionBelowDrains(float H, float d);
//! New water-table depth [m] after a net inflow N [mm] into the saturated zone, filling the
//! air of stores 2, 1, 0.
float MoveWaterTable(float N, float wt, float sat, float fc, const float* thickness, const float* water);
//! 2 below roots and top soil, 1 in the root zone, 0 in the top soil, -1 above the surface.
int DepthZone(float x, float root, float top);
int WaterTableCrossingCase(float root, float deep, float change);
//! Depth slices [m] that a water-table move crosses in stores 2, 1, 0 (index 0 = store 2).
std::array<float, 3> CrossingSlices(int crossingCase, bool falling, float root, float wt0, float wtNew);
//! Excess-water yield factor of the controlled-drainage sum.
float Ksw2FromSum(float sum);

// ---- irrigation ----
//! Irrigation [mm, 0..999] that leaches a profile of water W [mm], salt S and depth D [mm] to
//! a target ECe T with irrigation water of EC c.
float TargetSalinityAmount(float W, float S, float D, float T, float c, float fc, float sp, float le);
//! Keeps the rainfall of the last days and their sum.
void RainfallMemory(float rainfall, float* buffer, int days, float& sum);

// ---- texts ----
//! The number at the start of a text (after blanks and an optional sign), with "." as the
//! decimal point whatever the user's locale; 0 when the text starts with no finite number.
float NumberOfText(std::string_view text);
//! v with `decimals` decimals and "." as the decimal point whatever the user's locale.
std::string FixedText(double v, int decimals);

} // namespace fluvo::model::engine
