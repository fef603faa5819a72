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
    const float wt = wbWaterTableDepth;
    const bool bare = MulchFactor + CropCover < 1.0f && wt >= 0.0f;
    const bool pondsToday = wt == 0.0f && wbIrrigation + wbRainfall - wbInterception > 0.0f;
    if (bare && !pondsToday) {
        if (drainageOn)
            EvaporationFromWaterTable();
        const float D = ETo - day.Ecap;
        if (D != 0.0f)
            TwoStageEvaporation(D);
    }
    RecentInfiltration = RecentInfiltration + wbRainfall + wbIrrigation - wbInterception - wbSurfaceRunoff[1];
}

//! Evaporation from the water table through a top soil at field capacity or drier (day.Ecap).
void WaterBalance::EvaporationFromWaterTable()
{
    const float wt = wbWaterTableDepth;
    if (LayerWater(wbLayerThickness[0] / kMmPerMetre, wbSoil.FieldCapacity) >= wbLayerStore[0])
        day.Ecap = MaxOf(MinOf(ETo, CapillaryRise(wbSoil.K, 0.0f, wt)), 0.0f);
    if (wt == 0.0f)
        day.Ecap = ETo;
    // The water table gives no more than the drainable water above the impermeable layer,
    // none when it stands on the layer (or a rounding below it).
    const float drainable =
        (wbDrainage.DepthToImpermeable - wt) * (wbSoil.Saturation - wbSoil.FieldCapacity) * kMmPerMetre;
    if (day.Ecap > drainable)
        day.Ecap = MaxOf(drainable, 0.0f);
}

//! The soil's own evaporation in two stages (day.Es) towards the demand D that the water table
//! leaves: the day's infiltration wets the soil back towards stage one.
void WaterBalance::TwoStageEvaporation(float D)
{
    const float P = wbIrrigation + wbRainfall - wbInterception - wbSurfaceRunoff[1];
    const float U = wbSoil.SoilEvapU;
    const float alpha = wbSoil.SoilEvapAlpha;
    float& S1 = EvapStageOneSum;
    float& S2 = EvapStageTwoSum;
    float& t = EvapStageTwoDays;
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
        // reach it a rounding past, or start above a top soil that holds none).
        float Es = MaxOf(MinOf(StageTwoEvaporation(t, alpha), TopSoilTAM - S2), 0.0f);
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

void WaterBalance::Transpiration()
{
    float Tp = 0.0f;
    float Cap = 0.0f;
    if (CropCover <= 0.0f || RootDepth <= 0.0f) {
        KswExcess = 0.0f;
        Ksw1 = 1.0f;
    } else {
        Tmax = wbCrop.Kc * ETo;
        if (salinityOn && !SaltStress())
            return;
        Tp = ExcessWaterTranspiration();
        Cap = CapillaryRiseIntoRoots(Tp);
        Tp = WaterStressedTranspiration(Tp, Cap);
        if (salinityOn) {
            Tp = Kss * Tp;
            Cap = Kss * Cap;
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
    wbActualET = day.Ecap + day.Es + Tsoil + Cap + day.Ep;
}

//! Salt stress from the root zone's ECe (Kss); false when the run stops on it.
bool WaterBalance::SaltStress()
{
    const float wt = wbWaterTableDepth;
    const auto& th = wbLayerThickness;
    float ece = 0.0f;
    if (wt > RootDepth)
        ece = (LayerECe[0] * th[0] + LayerECe[1] * th[1]) / (th[0] + th[1]);
    else if (wt >= 0.0f)
        ece = (th[1] * LayerECe[1] + LayerECe[0] * th[0] + (RootDepth - wt) * LayerECe[3] * kMmPerMetre) /
              (RootDepth * kMmPerMetre);
    else
        ece = LayerECe[3];
    Kss = SaltStressFactor(ece, wbCrop.ToleranceThreshold, wbCrop.ToleranceSlope, wbCrop.Ky);
    if (Kss > 1.0f) {
        stop(StopReason::SaltStress);
        return false;
    }
    return true;
}

//! The transpiration that excess water in the root zone leaves of Tmax (KswExcess).
float WaterBalance::ExcessWaterTranspiration()
{
    float Tp = Tmax;
    if (Deficit < 0.0f && !cdVersion && wbCrop.ReduceETExcessWater) {
        const float FCw = LayerWater(RootDepth, wbSoil.FieldCapacity);
        const float SATw = LayerWater(RootDepth, wbSoil.Saturation);
        Tp = RootzoneWater >= SATw ? 0.0f : (SATw - RootzoneWater) * Tmax / (SATw - FCw);
    }
    if (Tmax > 0.0f)
        KswExcess = Tp / Tmax;
    return Tp;
}

//! Capillary rise into the root zone towards the transpiration Tp.
float WaterBalance::CapillaryRiseIntoRoots(float Tp) const
{
    const float wt = wbWaterTableDepth;
    float Cap = 0.0f;
    if (drainageOn) {
        if (wt < RootDepth) {
            Cap = Tp;
        } else if (Deficit > 0.0f) {
            Cap = MaxOf(0.0f, MinOf(CapillaryRise(wbSoil.K, RootDepth, wt), Tp));
            const float drainable = (wbDrainage.DepthToImpermeable - wt) *
                                    (wbSoil.Saturation - wbSoil.FieldCapacity) * kMmPerMetre;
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
    if (!(DeficitAboveWT < 0.0f) && !(wbWaterTableDepth < 0.0f)) {
        float X = 0.0f;
        if (DeficitAboveWT < EAM)
            X = Tmax;
        else if (DeficitAboveWT < TAM)
            X = Cap + (1.0f - (DeficitAboveWT - EAM) / (TAM - EAM)) * (Tmax - Cap);
        else
            X = Cap;
        Tp = LimitedSum(Tmax, X, RecentInfiltration);
        if (Tmax > 0.0f)
            Ksw1 = Tp / Tmax;
    }
    return Tp;
}

//! Shares of the ground: the bare soil's evaporation and the crop's transpiration and capillary rise.
void WaterBalance::ShareOutGround(float& Tp, float& Cap)
{
    const float bareShare = 1.0f - CropCover - MulchFactor;
    day.Es = bareShare * day.Es;
    if (day.Es > wbLayerStore[0]) // a top soil emptied yesterday can hold a crumb below 0
        day.Es = MaxOf(wbLayerStore[0], 0.0f);
    day.Ecap = bareShare * day.Ecap;
    Tmax = Tmax * CropCover;
    Tp = Tp * CropCover;
    if (drainageOn)
        Cap = Cap * CropCover;
}

//! What the soil stores give: the transpiration from the soil Tsoil split between the top soil
//! (Ttop) and the root zone below it (Troot).
void WaterBalance::SplitSoilTranspiration(float Tsoil, float& Ttop, float& Troot) const
{
    const auto& th = wbLayerThickness;
    if (Tsoil != 0.0f) {
        if (RootDepth <= wbLayerBottom[0]) {
            Ttop = Tsoil;
        } else if (Deficit <= 0.0f) {
            Ttop = th[0] == 0.0f ? Tsoil : Tsoil * th[0] / (th[1] + th[0]);
        } else {
            float A0 = wbLayerWaterFraction[0] * kTopSoilDepth * kMmPerMetre - wbSoil.PWP * th[0] +
                       wbRainfall + wbIrrigation;
            float A1 = (RootDepth - kTopSoilDepth) * wbLayerWaterFraction[1] * kMmPerMetre -
                       LayerWater(RootDepth - kTopSoilDepth, wbSoil.PWP);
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
    const float wt = wbWaterTableDepth;
    const auto& th = wbLayerThickness;
    if (!drainageOn) {
        // The roots take no more than the top soil holds above the wilting point with the day's
        // water that enters it (not what the canopy holds or runs off) and after the day's
        // evaporation, and nothing from a top soil dried below it (they never give water back).
        const float entering = wbRainfall + wbIrrigation - wbInterception - wbSurfaceRunoff[1];
        const float limit = (wbLayerWaterFraction[0] - wbSoil.PWP) * th[0] + entering - day.Es;
        if (Ttop > limit)
            Ttop = MaxOf(limit, 0.0f);
        // Nor more than the root zone below the top soil holds: with no water table below there
        // is no capillary rise to make up the rest, and the crop goes short of it.
        if (Troot > wbLayerStore[1])
            Troot = MaxOf(wbLayerStore[1], 0.0f);
    } else {
        const float W0 = wbLayerWaterFraction[0] * th[0] - day.Es;
        if (Ttop > W0)
            Transfer(Cap, Ttop, Ttop - W0, 1.0f);
        // The root zone's own water: roots that deepened today took over store 2's soil with
        // its water, at store 2's water fraction, which the root zone's fraction does not yet show.
        const float W1 = MaxOf(wbLayerStore[1], 0.0f);
        if (Troot > W1)
            Transfer(Cap, Troot, Troot - W1, 1.0f);
    }
    if (drainageOn) {
        // Evaporation from the water table and capillary rise together take no more than the pond
        // and the drainable water above the impermeable layer hold; the crop goes short of the rest.
        const float held = PondDepth(wt) + (wbDrainage.DepthToImpermeable - MaxOf(wt, 0.0f)) *
                                               (wbSoil.Saturation - wbSoil.FieldCapacity) * kMmPerMetre;
        if (day.Ecap + Cap > held)
            Cap = MaxOf(held - day.Ecap, 0.0f);
    }
}

void WaterBalance::UpdateRecentInfiltration()
{
    RecentInfiltration = 0.5f * RecentInfiltration;
    const float N = day.cascadeRan ? day.unsatExpected : (day.pondStep ? day.Pn : 0.0f);
    if (N < 0.0f)
        RecentInfiltration += N;
    if (RecentInfiltration < 0.0f || Deficit == 0.0f)
        RecentInfiltration = 0.0f;
    if (RecentInfiltration > EAM)
        RecentInfiltration = EAM;
}

} // namespace fluvo::model::engine
