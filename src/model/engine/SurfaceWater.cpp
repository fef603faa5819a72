// Surface water: interception by canopy and mulch, curve-number runoff, pond evaporation
// and the pond's update with its overflow and salt.
#include "model/engine/EngineConstants.h"
#include "model/engine/WaterBalance.h"

namespace fluvo::model::engine {

void WaterBalance::InterceptionAndMulch()
{
    const bool irrigationIntercepted = wbIrrigation > 0.0f && wbIrrigationRules.Interception;
    day.Pi = irrigationIntercepted ? wbRainfall + wbIrrigation : wbRainfall;
    float I = day.Pi > 0.0f ? CropInterception(day.Pi, CropCover, wbCrop.InterceptionA, wbCrop.InterceptionB)
                            : 0.0f;
    const float old = wbMulchStore;
    if (wbCrop.MulchCover > 0.0f && wbWaterTableDepth >= 0.0f) {
        wbMulchStore = wbMulchStore + day.Pi - I;
        if (wbMulchStore > 2.0f)
            wbMulchStore = 2.0f;
        day.Em = wbMulchStore < 0.001f ? 0.0f : LimitedSum(ETo, 0.0f, wbMulchStore);
        wbMulchStore -= day.Em;
    } else {
        day.Em = 0.0f;
        wbMulchStore = 0.0f;
    }
    // What the mulch caught counts as interception.
    I = I + (wbMulchStore + day.Em - old) * MulchFactor;
    wbInterception = I;
}

void WaterBalance::RunoffStep()
{
    const bool irrigationIntercepted = wbIrrigationRules.Interception;
    if (wbCrop.MaxPond == 0.0f && wbIrrigation + wbRainfall > 0.0f) {
        const float Pr = irrigationIntercepted ? wbIrrigation + wbRainfall : wbRainfall;
        wbSurfaceRunoff[1] = CurveNumberRunoff(curve, Pr, wbLayerWaterFraction[0], wbSoil.Saturation);
        // The rule works on the gross input; what the canopy and mulch held back cannot run off
        // as well, or the soil would lose water it never received.
        const float net = MaxOf(wbIrrigation + wbRainfall - wbInterception, 0.0f);
        if (wbSurfaceRunoff[1] > net)
            wbSurfaceRunoff[1] = net;
    }
    day.RsRunoff = 0.0f;
    if (salinityOn && irrigationIntercepted && wbSurfaceRunoff[1] > 0.0f && wbIrrigation > 0.0f)
        day.RsRunoff =
            wbIrrigation * wbSurfaceRunoff[1] / (wbIrrigation + wbRainfall) * wbIrrigationRules.WaterSalinity;
    if (wbWaterTableDepth < 0.0f ||
        (wbWaterTableDepth == 0.0f && wbIrrigation + wbRainfall - wbInterception > 0.0f))
        day.Ep = wbCrop.KcPond * ETo;
    else
        day.Ep = 0.0f;
}

void WaterBalance::PondUpdate()
{
    const float ECirr = wbIrrigationRules.WaterSalinity;
    day.Is = ECirr * wbIrrigation;
    if (wbWaterTableDepth > 0.0f)
        return; // the water enters the top soil (unsaturated cascade)
    day.pondStep = true;
    const float inflow = wbIrrigation + wbRainfall - wbInterception - wbSurfaceRunoff[1];
    day.Pn = inflow - day.Ep;
    wbPondSalt += day.Is;
    const float p = PondDepth(wbWaterTableDepth);
    if (p + day.Pn < 0.0f) {
        // The pond dries up: the rest of its evaporation comes from the water table, as far as
        // the drainable water above the impermeable layer goes after the day's capillary rise;
        // what it cannot give is not evaporated.
        day.F = day.Ep - p - inflow;
        day.Ep -= day.F;
        const float drainable =
            wbDrainage.DepthToImpermeable * (wbSoil.Saturation - wbSoil.FieldCapacity) * kMmPerMetre;
        const float F = MinOf(day.F, MaxOf(drainable - day.Cap, 0.0f));
        wbActualET -= day.F - F;
        day.F = F;
        wbWaterTableDepth = 0.0f;
    } else if (p + day.Pn > wbCrop.MaxPond) {
        wbSurfaceRunoff[2] += p + day.Pn - wbCrop.MaxPond;
        wbWaterTableDepth = -wbCrop.MaxPond / kMmPerMetre;
    } else {
        wbWaterTableDepth -= day.Pn / kMmPerMetre;
    }
    if (salinityOn && wbSurfaceRunoff[2] > 0.0f) {
        // The overflow carries salt at the salinity of the day's inflow, but no more than the
        // pond holds: an overflow that takes old (fresher) pond water with it would otherwise
        // leave the pond with negative salt, which the soil then takes over.
        const float f =
            wbIrrigation + wbRainfall == 0.0f ? 0.0f : ECirr * wbIrrigation / (wbIrrigation + wbRainfall);
        Transfer(day.RsOverflow, wbPondSalt, MinOf(wbSurfaceRunoff[2] * f, MaxOf(wbPondSalt, 0.0f)), 1.0f);
    }
}

} // namespace fluvo::model::engine
