// Surface water: interception by canopy and mulch, curve-number runoff, pond evaporation
// and the pond's update with its overflow and salt.
#include "model/engine/EngineConstants.h"
#include "model/engine/WaterBalance.h"

namespace fluvo::model::engine {

void WaterBalance::InterceptionAndMulch()
{
    const bool irrigationIntercepted =
        m_surface.wbIrrigation > 0.0f && m_copies.wbIrrigationRules.Interception;
    day.Pi = irrigationIntercepted ? m_surface.wbRainfall + m_surface.wbIrrigation : m_surface.wbRainfall;
    float I = day.Pi > 0.0f ? CropInterception(day.Pi, m_crop.CropCover, m_copies.wbCrop.InterceptionA,
                                               m_copies.wbCrop.InterceptionB)
                            : 0.0f;
    const float old = m_surface.wbMulchStore;
    if (m_copies.wbCrop.MulchCover > 0.0f && m_surface.wbWaterTableDepth >= 0.0f) {
        m_surface.wbMulchStore = m_surface.wbMulchStore + day.Pi - I;
        if (m_surface.wbMulchStore > kMulchStoreLimit)
            m_surface.wbMulchStore = kMulchStoreLimit;
        day.Em =
            m_surface.wbMulchStore < kMulchDry ? 0.0f : LimitedSum(m_crop.ETo, 0.0f, m_surface.wbMulchStore);
        m_surface.wbMulchStore -= day.Em;
    } else {
        day.Em = 0.0f;
        m_surface.wbMulchStore = 0.0f;
    }
    // What the mulch caught counts as interception. The canopy and the mulch hold back no more
    // than the day brought them (their sum can round a hair past it, which no soil gave).
    I = I + (m_surface.wbMulchStore + day.Em - old) * m_crop.MulchFactor;
    m_surface.wbInterception = MinOf(I, day.Pi);
}

void WaterBalance::RunoffStep()
{
    const bool irrigationIntercepted = m_copies.wbIrrigationRules.Interception;
    if (m_copies.wbCrop.MaxPond == 0.0f && m_surface.wbIrrigation + m_surface.wbRainfall > 0.0f) {
        const float Pr =
            irrigationIntercepted ? m_surface.wbIrrigation + m_surface.wbRainfall : m_surface.wbRainfall;
        m_surface.wbSurfaceRunoff[1] = CurveNumberRunoff(m_copies.curve, Pr, m_stores.wbLayerWaterFraction[0],
                                                         m_copies.wbSoil.Saturation);
        // The rule works on the gross input; what the canopy and mulch held back cannot run off
        // as well, or the soil would lose water it never received. Without the interception rule
        // irrigation water enters neither, and the runoff is of the rain that reached the ground
        // alone (bounded by the irrigation too, it ran irrigation water off without its salt).
        const float net = MaxOf(Pr - m_surface.wbInterception, 0.0f);
        if (m_surface.wbSurfaceRunoff[1] > net)
            m_surface.wbSurfaceRunoff[1] = net;
    }
    day.RsRunoff = 0.0f;
    if (m_frame.salinityOn && irrigationIntercepted && m_surface.wbSurfaceRunoff[1] > 0.0f &&
        m_surface.wbIrrigation > 0.0f)
        day.RsRunoff = m_surface.wbIrrigation * m_surface.wbSurfaceRunoff[1] /
                       (m_surface.wbIrrigation + m_surface.wbRainfall) * day.ECirr;
    if (m_surface.wbWaterTableDepth < 0.0f ||
        (m_surface.wbWaterTableDepth == 0.0f &&
         m_surface.wbIrrigation + m_surface.wbRainfall - m_surface.wbInterception > 0.0f))
        // The pond evaporates from the ground the crop leaves uncovered, as the soil does: under
        // a canopy that transpires in full, an open-water rate over the whole field would take up
        // to twice the day's reference evapotranspiration.
        day.Ep = m_copies.wbCrop.KcPond * m_crop.ETo * (1.0f - m_crop.CropCover);
    else
        day.Ep = 0.0f;
}

void WaterBalance::PondUpdate()
{
    day.Is = day.ECirr * m_surface.wbIrrigation;
    const float inflow = m_surface.wbIrrigation + m_surface.wbRainfall - m_surface.wbInterception -
                         m_surface.wbSurfaceRunoff[1];
    day.ECground = SafeRatio(day.Is - day.RsRunoff, inflow);
    if (m_surface.wbWaterTableDepth > 0.0f)
        return; // the water enters the top soil (unsaturated cascade)
    day.pondStep = true;
    day.Pn = inflow - day.Ep;
    const float p = PondDepth(m_surface.wbWaterTableDepth);
    const float pondEC = SafeRatio(m_surface.wbPondSalt, p); // the pond as the day found it
    // The irrigation's salt comes with the water, but for the irrigation's share of the runoff.
    m_surface.wbPondSalt += day.Is - day.RsRunoff;
    day.RsStore = day.RsRunoff;
    if (p + day.Pn < 0.0f) {
        // The pond dries up: the rest of its evaporation comes from the water table, as far as
        // the drainable water above the impermeable layer goes after the day's capillary rise;
        // what it cannot give is not evaporated.
        day.F = day.Ep - p - inflow;
        day.Ep -= day.F;
        const float drainable = m_copies.wbDrainage.DepthToImpermeable *
                                (m_copies.wbSoil.Saturation - m_copies.wbSoil.FieldCapacity) * kMmPerMetre;
        const float F = MinOf(day.F, MaxOf(drainable - day.Cap, 0.0f));
        m_surface.wbActualET -= day.F - F;
        day.F = F;
        m_surface.wbWaterTableDepth = 0.0f;
    } else if (p + day.Pn > m_copies.wbCrop.MaxPond) {
        m_surface.wbSurfaceRunoff[2] += p + day.Pn - m_copies.wbCrop.MaxPond;
        m_surface.wbWaterTableDepth = -m_copies.wbCrop.MaxPond / kMmPerMetre;
    } else {
        m_surface.wbWaterTableDepth -= day.Pn / kMmPerMetre;
    }
    if (m_frame.salinityOn && m_surface.wbSurfaceRunoff[2] > 0.0f) {
        // The overflow is the water that reached the pond today, at its salinity, and beyond it the
        // pond's own water, at the pond's (a pond deeper than the crop's largest, left by the crop
        // before it, overflowed without its salt), no more salt than the pond holds.
        const float overflow = m_surface.wbSurfaceRunoff[2];
        const float today = MinOf(overflow, MaxOf(inflow, 0.0f));
        MoveSalt(day.RsOverflow, m_surface.wbPondSalt, today * day.ECground + (overflow - today) * pondEC);
    }
    // A pond that dried, by evaporation or to the brim of the soil, leaves its salt on the ground:
    // the soil at the top of the saturated zone takes it with the last of the water.
    if (!(m_surface.wbWaterTableDepth < 0.0f)) {
        const auto top = static_cast<size_t>(SaturatedTop(0.0f));
        if (m_surface.wbPondSalt > 0.0f)
            day.notes.leftItsSalt(static_cast<int>(top), PondConcentrated());
        PondSaltSinks(p + inflow, m_stores.wbLayerSalt[top]);
    }
}

float WaterBalance::IrrigationHeldBack() const
{
    // Without the interception rule the canopy and the mulch hold back rain alone, which brings no
    // salt; with it, the irrigation's share of what they hold back. A mulch that gives back the
    // water it held, as it does under a pond, holds back less than none.
    if (!(day.Is > 0.0f) || !m_copies.wbIrrigationRules.Interception)
        return 0.0f;
    return MaxOf(m_surface.wbInterception, 0.0f) *
           SafeRatio(m_surface.wbIrrigation, m_surface.wbIrrigation + m_surface.wbRainfall);
}

float WaterBalance::PondConcentrated() const
{
    return day.Ep + IrrigationHeldBack();
}

} // namespace fluvo::model::engine
