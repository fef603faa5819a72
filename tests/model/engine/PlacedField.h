#pragma once
// A field placed in a chosen state for the tests that call the engine's single steps: the engine
// after its first day, its stores set to one salinity around a chosen water table, through the
// tests' EngineProbe.

#include "EngineRun.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace fluvo::model::engine::test {

//! A field of one salinity: the engine after its first day, the water table at `wt` [m] (a
//! negative depth is a pond, of water at `ec` too), the unsaturated stores at field capacity and
//! the saturated stores full, all their water at `ec` [dS/m]; the groundwater store below the
//! drains at `groundwater` [dS/m]. The stores lie around the engine's root depth.
inline void Place(WaterBalance& e, float wt, float ec, float groundwater)
{
    EngineProbe p = Probe(e);
    const EngineSoil& soil = p.wbSoil();
    const float below = std::max(wt, 0.0f);
    p.wbWaterTableDepth() = p.WT0() = wt;
    auto& th = p.wbLayerThickness();
    SetLayerThickness(wt, p.RootDepth(), 0.15f, th.data(), p.wbLayerBottom().data());
    // without drains the groundwater store reaches up to the water table
    const float layer = p.wbDrainage().DepthToImpermeable;
    const float level = p.wbDrainage().Installed ? p.drainLevel() : 0.0f;
    th[3] = std::max(level - below, 0.0f) * 1000.0f;
    th[4] = (layer - std::max(level, below)) * 1000.0f;
    float depth = 0.0f;
    for (size_t i = 0; i < 5; ++i) {
        const float fraction = i < 3 ? soil.FieldCapacity : soil.Saturation;
        p.wbLayerWaterFraction()[i] = fraction;
        p.wbLayerStore()[i] = fraction * th[i];
        p.wbLayerSalt()[i] = (i == 4 ? groundwater : ec) * p.wbLayerStore()[i];
        depth += th[i] / 1000.0f;
        p.LayerDepth()[i] = depth;
    }
    p.wbPondSalt() = wt < 0.0f ? -wt * 1000.0f * ec : 0.0f;
    p.wbSurfaceRunoff() = {0.0f, 0.0f, 0.0f};
    p.wbRainfall() = p.wbIrrigation() = p.wbInterception() = 0.0f;
    p.UpdateSalinity();
    p.TotalSalt() = p.SaltSum() + p.wbPondSalt();
}

//! Sets the top soil's water [mm] and salt [dS/m x mm], with what the engine works out of them and
//! the profile's totals, as a day's end leaves them.
inline void PlaceTopSoil(WaterBalance& e, float water, float salt)
{
    EngineProbe p = Probe(e);
    p.wbLayerStore()[0] = water;
    p.wbLayerSalt()[0] = salt;
    p.UpdateWaterFractions();
    p.UpdateSalinity();
    p.TotalSalt() = p.SaltSum();
    p.PreviousTotalWater() = p.TotalWater();
}

//! The engine after the first day of scenario `s`, its field placed (Place).
struct PlacedField : AfterFirstDay
{
    PlacedField(EngineScenario s, float wt, float ec, float groundwater)
        : AfterFirstDay(std::move(s), false, true, true), placed(!e.outcome().stopped())
    {
        if (placed)
            Place(e, wt, ec, groundwater);
    }
    bool placed;
};

//! The salinity of the water of store i [dS/m].
inline float Salinity(WaterBalance& e, size_t i)
{
    return Probe(e).wbLayerSalt()[i] / Probe(e).wbLayerStore()[i];
}

} // namespace fluvo::model::engine::test
