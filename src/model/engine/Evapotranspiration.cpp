// Soil evaporation (two stages and the water table's share) and transpiration with its salt,
// excess-water and water stresses, split between capillary rise and the soil stores.
#include "model/engine/EngineConstants.h"
#include "model/engine/WaterBalance.h"

#include <algorithm>

namespace fluvo::model::engine {

void WaterBalance::SoilEvaporation()
{
    day.Es = 0.0f;
    day.Ecap = 0.0f;
    const float wt = m_surface.wbWaterTableDepth;
    const bool bare = m_crop.MulchFactor + m_crop.CropCover < 1.0f && wt >= 0.0f;
    const bool pondsToday =
        wt == 0.0f && m_surface.wbIrrigation + m_surface.wbRainfall - m_surface.wbInterception > 0.0f;
    if (bare && !pondsToday) {
        if (m_frame.drainageOn)
            EvaporationFromWaterTable();
        const float D = m_crop.ETo - day.Ecap;
        if (D != 0.0f)
            TwoStageEvaporation(D);
    }
    m_evaporation.RecentInfiltration = m_evaporation.RecentInfiltration + m_surface.wbRainfall +
                                       m_surface.wbIrrigation - m_surface.wbInterception -
                                       m_surface.wbSurfaceRunoff[1];
}

//! Evaporation from the water table through a top soil at field capacity or drier (day.Ecap).
void WaterBalance::EvaporationFromWaterTable()
{
    const float wt = m_surface.wbWaterTableDepth;
    if (TopSoilAtFieldCapacity() >= m_stores.wbLayerStore[0])
        day.Ecap = MaxOf(MinOf(m_crop.ETo, CapillaryRise(m_copies.wbSoil.K, 0.0f, wt)), 0.0f);
    if (wt == 0.0f)
        day.Ecap = m_crop.ETo;
    // The water table gives no more than the drainable water above the impermeable layer,
    // none when it stands on the layer (or a rounding below it).
    const float drainable = (m_copies.wbDrainage.DepthToImpermeable - wt) *
                            (m_copies.wbSoil.Saturation - m_copies.wbSoil.FieldCapacity) * kMmPerMetre;
    if (day.Ecap > drainable)
        day.Ecap = MaxOf(drainable, 0.0f);
}

//! The soil's own evaporation in two stages (day.Es) towards the demand D that the water table
//! leaves: the day's infiltration wets the soil back towards stage one.
void WaterBalance::TwoStageEvaporation(float D)
{
    const float P = m_surface.wbIrrigation + m_surface.wbRainfall - m_surface.wbInterception -
                    m_surface.wbSurfaceRunoff[1];
    const float U = m_copies.wbSoil.SoilEvapU;
    const float alpha = m_copies.wbSoil.SoilEvapAlpha;
    float& S1 = m_evaporation.EvapStageOneSum;
    float& S2 = m_evaporation.EvapStageTwoSum;
    float& t = m_evaporation.EvapStageTwoDays;
    bool stageOne = true;
    if (S1 < U) {
        S1 = P < S1 ? S1 - P : 0.0f;
    } else if (P > S2) {
        const float Pp = P - S2; // the wetting returns the soil to stage one
        S1 = Pp > U ? 0.0f : U - Pp;
    } else {
        stageOne = false;
        t = t + 1.0f;
        // Stage two ends where the top soil's available water is used up (the sum can
        // reach it a rounding past, or start above a top soil that holds none). The sum counts only
        // what evaporated since the soil was last wetted from above: a top soil that water from below
        // holds wetter than field capacity has not used up that water, and evaporates it on, until
        // it is down to field capacity and the water table feeds the evaporation.
        const float aboveFieldCapacity = m_stores.wbLayerStore[0] - TopSoilAtFieldCapacity();
        const float allowance = MaxOf(m_stores.TopSoilTAM - S2, aboveFieldCapacity);
        float Es = MaxOf(MinOf(StageTwoEvaporation(t, alpha), allowance), 0.0f);
        if (P > 0.0f) {
            float x = 0.8f * P;
            if (x <= D)
                x = P + Es;
            Es = MinOf(x, D);
        } else {
            Es = MinOf(Es, D);
        }
        S2 = S2 + Es - P;
        t = StageTwoDays(S2, alpha);
        day.Es = Es;
    }
    if (stageOne) {
        S1 = S1 + D;
        if (S1 > U) {
            day.Es = D - 0.4f * (S1 - U);
            S2 = 0.6f * (S1 - U);
            t = StageTwoDays(S2, alpha);
        } else {
            day.Es = D;
        }
    }
}

float WaterBalance::TopSoilAtFieldCapacity() const
{
    return LayerWater(m_stores.wbLayerThickness[0] / kMmPerMetre, m_copies.wbSoil.FieldCapacity);
}

void WaterBalance::Transpiration()
{
    float Tp = 0.0f;
    float Cap = 0.0f;
    if (m_crop.CropCover <= 0.0f || m_crop.RootDepth <= 0.0f) {
        m_crop.KswExcess = 0.0f;
        m_crop.Ksw1 = 1.0f;
    } else {
        m_crop.Tmax = m_copies.wbCrop.Kc * m_crop.ETo;
        if (m_frame.salinityOn && !SaltStress())
            return;
        Tp = ExcessWaterTranspiration();
        Cap = CapillaryRiseIntoRoots(Tp);
        Tp = WaterStressedTranspiration(Tp, Cap);
        if (m_frame.salinityOn) {
            Tp = m_crop.Kss * Tp;
            Cap = m_crop.Kss * Cap;
        }
    }
    ShareOutGround(Tp, Cap);
    float Ttop = 0.0f;
    float Troot = 0.0f;
    SplitSoilTranspiration(Tp > Cap ? Tp - Cap : 0.0f, Ttop, Troot);
    LimitTranspirationToStores(Cap, Ttop, Troot);
    const float Tsoil = Ttop + Troot;
    day.Tp = Tp;
    day.Cap = Cap;
    day.Tsoil = Tsoil;
    day.Ttop = Ttop;
    day.Troot = Troot;
    m_surface.wbActualET = day.Ecap + day.Es + Tsoil + Cap + day.Ep;
}

float WaterBalance::RootzoneSalinity(const std::array<float, 5>& of) const
{
    // The roots below the water table, or under a pond, stand in the soil at the top of the
    // saturated zone: store 3 above the drains, else the groundwater store (without drains always;
    // store 3 holds no soil there, and showed the roots no salt).
    const float wt = m_surface.wbWaterTableDepth;
    const auto& th = m_stores.wbLayerThickness;
    const float saturated = of[static_cast<size_t>(SaturatedTop(wt))];
    if (wt > m_crop.RootDepth)
        return (of[0] * th[0] + of[1] * th[1]) / (th[0] + th[1]);
    if (wt >= 0.0f)
        return (th[1] * of[1] + of[0] * th[0] + (m_crop.RootDepth - wt) * saturated * kMmPerMetre) /
               (m_crop.RootDepth * kMmPerMetre);
    return saturated;
}

float WaterBalance::RootzoneWaterSalinity() const
{
    // An EC is salt over water, and mixes by water: the salt and water of the top soil and the root
    // zone's store, and of the saturated soil from the water table down to the roots.
    const float wt = m_surface.wbWaterTableDepth;
    const auto& salt = m_stores.wbLayerSalt;
    const auto& water = m_stores.wbLayerStore;
    const float saturated = m_stores.LayerEC[static_cast<size_t>(SaturatedTop(wt))];
    if (wt < 0.0f)
        return MinOf(saturated, kSaturatedBrineEC);
    float held = salt[0] + salt[1];
    float w = water[0] + water[1];
    if (wt < m_crop.RootDepth) {
        const float below = (m_crop.RootDepth - wt) * m_copies.wbSoil.Saturation * kMmPerMetre;
        held += below * saturated;
        w += below;
    }
    return ShownWaterEC(held, w);
}

//! Salt stress from the root zone's ECe (Kss); false when the run stops on it.
bool WaterBalance::SaltStress()
{
    const float ece = RootzoneSalinity(m_stores.LayerECe);
    m_crop.Kss = SaltStressFactor(ece, m_copies.wbCrop.ToleranceThreshold, m_copies.wbCrop.ToleranceSlope,
                                  m_copies.wbCrop.Ky);
    if (m_crop.Kss > 1.0f) {
        stop(StopReason::SaltStress);
        return false;
    }
    return true;
}

//! The transpiration that excess water in the root zone leaves of Tmax (KswExcess).
float WaterBalance::ExcessWaterTranspiration()
{
    float Tp = m_crop.Tmax;
    if (m_crop.Deficit < 0.0f && !m_frame.cdVersion && m_copies.wbCrop.ReduceETExcessWater) {
        const float FCw = LayerWater(m_crop.RootDepth, m_copies.wbSoil.FieldCapacity);
        const float SATw = LayerWater(m_crop.RootDepth, m_copies.wbSoil.Saturation);
        Tp = m_crop.RootzoneWater >= SATw ? 0.0f : (SATw - m_crop.RootzoneWater) * m_crop.Tmax / (SATw - FCw);
    }
    if (m_crop.Tmax > 0.0f)
        m_crop.KswExcess = Tp / m_crop.Tmax;
    return Tp;
}

//! Capillary rise into the root zone towards the transpiration Tp.
float WaterBalance::CapillaryRiseIntoRoots(float Tp) const
{
    const float wt = m_surface.wbWaterTableDepth;
    float Cap = 0.0f;
    if (m_frame.drainageOn) {
        if (wt < m_crop.RootDepth) {
            Cap = Tp;
        } else if (m_crop.Deficit > 0.0f) {
            Cap = MaxOf(0.0f, MinOf(CapillaryRise(m_copies.wbSoil.K, m_crop.RootDepth, wt), Tp));
            const float drainable = (m_copies.wbDrainage.DepthToImpermeable - wt) *
                                    (m_copies.wbSoil.Saturation - m_copies.wbSoil.FieldCapacity) *
                                    kMmPerMetre;
            if (Cap > drainable)
                Cap = MaxOf(drainable, 0.0f);
        }
    }
    return Cap;
}

//! Water stress: the transpiration that the root zone's deficit above the water table leaves of
//! Tp (Ksw1), with the capillary rise Cap and the recent infiltration.
float WaterBalance::WaterStressedTranspiration(float Tp, float Cap)
{
    if (!(m_crop.DeficitAboveWT < 0.0f) && !(m_surface.wbWaterTableDepth < 0.0f)) {
        float X = 0.0f;
        if (m_crop.DeficitAboveWT < m_crop.EAM)
            X = m_crop.Tmax;
        else if (m_crop.DeficitAboveWT < m_crop.TAM)
            X = Cap + (1.0f - (m_crop.DeficitAboveWT - m_crop.EAM) / (m_crop.TAM - m_crop.EAM)) *
                          (m_crop.Tmax - Cap);
        else
            X = Cap;
        Tp = LimitedSum(m_crop.Tmax, X, m_evaporation.RecentInfiltration);
        if (m_crop.Tmax > 0.0f)
            m_crop.Ksw1 = Tp / m_crop.Tmax;
    }
    return Tp;
}

//! Shares of the ground: the bare soil's evaporation and the crop's transpiration and capillary rise.
void WaterBalance::ShareOutGround(float& Tp, float& Cap)
{
    const float bareShare = 1.0f - m_crop.CropCover - m_crop.MulchFactor;
    day.Es = bareShare * day.Es;
    if (day.Es > m_stores.wbLayerStore[0]) // a top soil emptied yesterday can hold a crumb below 0
        day.Es = MaxOf(m_stores.wbLayerStore[0], 0.0f);
    day.Ecap = bareShare * day.Ecap;
    m_crop.Tmax = m_crop.Tmax * m_crop.CropCover;
    Tp = Tp * m_crop.CropCover;
    if (m_frame.drainageOn)
        Cap = Cap * m_crop.CropCover;
}

//! What the soil stores give: the transpiration from the soil Tsoil split between the top soil
//! (Ttop) and the root zone below it (Troot).
void WaterBalance::SplitSoilTranspiration(float Tsoil, float& Ttop, float& Troot) const
{
    const auto& th = m_stores.wbLayerThickness;
    if (Tsoil != 0.0f) {
        if (m_crop.RootDepth <= m_stores.wbLayerBottom[0]) {
            Ttop = Tsoil;
        } else if (m_crop.Deficit <= 0.0f) {
            Ttop = th[0] == 0.0f ? Tsoil : Tsoil * th[0] / (th[1] + th[0]);
        } else {
            float A0 = m_stores.wbLayerWaterFraction[0] * kTopSoilDepth * kMmPerMetre -
                       m_copies.wbSoil.PWP * th[0] + m_surface.wbRainfall + m_surface.wbIrrigation;
            float A1 = (m_crop.RootDepth - kTopSoilDepth) * m_stores.wbLayerWaterFraction[1] * kMmPerMetre -
                       LayerWater(m_crop.RootDepth - kTopSoilDepth, m_copies.wbSoil.PWP);
            if (A0 < 0.0f)
                A0 = 0.0f;
            if (A1 < 0.0f)
                A1 = 0.0f;
            Ttop = A0 + A1 > 0.0f ? Tsoil * A0 / (A0 + A1) : 0.0f;
        }
        Troot = MaxOf(Tsoil - Ttop, 0.0f); // the top soil's share can round a hair past the whole
    }
}

//! No store gives more than it holds: without drains the crop goes short; with them capillary
//! rise makes up what the stores lack, within what the saturated zone holds.
void WaterBalance::LimitTranspirationToStores(float& Cap, float& Ttop, float& Troot)
{
    const float wt = m_surface.wbWaterTableDepth;
    const auto& th = m_stores.wbLayerThickness;
    if (!m_frame.drainageOn) {
        // The roots take no more than the top soil holds above the wilting point with the day's
        // water that enters it (not what the canopy holds or runs off) and after the day's
        // evaporation, and nothing from a top soil dried below it (they never give water back).
        const float entering = m_surface.wbRainfall + m_surface.wbIrrigation - m_surface.wbInterception -
                               m_surface.wbSurfaceRunoff[1];
        const float limit =
            (m_stores.wbLayerWaterFraction[0] - m_copies.wbSoil.PWP) * th[0] + entering - day.Es;
        if (Ttop > limit)
            Ttop = MaxOf(limit, 0.0f);
        // Nor more than the root zone below the top soil holds: with no water table below there
        // is no capillary rise to make up the rest, and the crop goes short of it.
        if (Troot > m_stores.wbLayerStore[1])
            Troot = MaxOf(m_stores.wbLayerStore[1], 0.0f);
    } else {
        // A top soil emptied yesterday can hold a crumb below 0: that is no water to give, and the
        // roots' share of it would be a transpiration below 0.
        const float W0 = MaxOf(m_stores.wbLayerWaterFraction[0] * th[0] - day.Es, 0.0f);
        if (Ttop > W0)
            Transfer(Cap, Ttop, Ttop - W0, 1.0f);
        // The root zone's own water: roots that deepened today took over store 2's soil with
        // its water, at store 2's water fraction, which the root zone's fraction does not yet show.
        const float W1 = MaxOf(m_stores.wbLayerStore[1], 0.0f);
        if (Troot > W1)
            Transfer(Cap, Troot, Troot - W1, 1.0f);
    }
    if (m_frame.drainageOn) {
        // Evaporation from the water table and capillary rise together take no more than the pond
        // and the drainable water above the impermeable layer hold; the crop goes short of the rest.
        const float held = PondDepth(wt) + (m_copies.wbDrainage.DepthToImpermeable - MaxOf(wt, 0.0f)) *
                                               (m_copies.wbSoil.Saturation - m_copies.wbSoil.FieldCapacity) *
                                               kMmPerMetre;
        if (day.Ecap + Cap > held)
            Cap = MaxOf(held - day.Ecap, 0.0f);
    }
}

void WaterBalance::UpdateRecentInfiltration()
{
    m_evaporation.RecentInfiltration = 0.5f * m_evaporation.RecentInfiltration;
    const float N = day.cascadeRan ? day.unsatExpected : (day.pondStep ? day.Pn : 0.0f);
    if (N < 0.0f)
        m_evaporation.RecentInfiltration += N;
    if (m_evaporation.RecentInfiltration < 0.0f || m_crop.Deficit == 0.0f)
        m_evaporation.RecentInfiltration = 0.0f;
    if (m_evaporation.RecentInfiltration > m_crop.EAM)
        m_evaporation.RecentInfiltration = m_crop.EAM;
}

} // namespace fluvo::model::engine
