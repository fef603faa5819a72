#pragma once
// The physical invariants of every day an engine run hands on, checked from the handed values
// and, where the day's results do not carry a flow (seepage, tubewells, the salt of runoff and
// overflow), from the engine's state after the day:
//
//  - the water table lies inside the profile: no deeper than the impermeable layer and no
//    higher than the crop's largest pond (a negative depth is ponded water);
//  - actual evapotranspiration and drain flow are never negative;
//  - the day's water balance closes: the change of the stores and the pond equals rain and
//    irrigation less interception, runoff, evapotranspiration and drain flow, plus seepage,
//    less tubewell flow;
//  - with salinity on, the day's salt balance closes: the change of the salt of the stores and
//    the pond equals the salt of irrigation and seepage water less that of drain and tubewell
//    water and of runoff and overflow.
//
// Shared by the engine tests' sink and the engine's fuzz target: standard library only.

#include "model/engine/WaterBalance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace fluvo::model::engine::test {

class DayInvariants
{
public:
    //! The engine whose days are checked; its run must not have started yet, or each check
    //! must follow the engine's days from the first.
    explicit DayInvariants(const WaterBalance& engine) : m_engine(engine) {}

    //! What the day breaks, empty when nothing. Call once per handed day, in order.
    std::string check(const DayResults& d)
    {
        const WaterBalance& e = m_engine;
        if (m_days++ == 0) {
            m_water = e.initialTotalWater;
            m_salt = e.initialTotalSalt;
        }
        std::string broken;
        auto add = [&broken](const std::string& what) { broken += (broken.empty() ? "" : "; ") + what; };
        if (e.drainageOn) {
            if (!(d.WaterTableDepth <= e.wbDrainage.DepthToImpermeable + kDepthTolerance))
                add("water table at " + std::to_string(d.WaterTableDepth) +
                    " m, below the impermeable layer at " + std::to_string(e.wbDrainage.DepthToImpermeable) +
                    " m");
            if (!(d.WaterTableDepth >= -e.wbCrop.MaxPond / 1000.0f - kDepthTolerance))
                add("water table at " + std::to_string(d.WaterTableDepth) + " m, above the largest pond of " +
                    std::to_string(e.wbCrop.MaxPond) + " mm");
        }
        if (!(d.ActualET >= 0.0f))
            add("actual evapotranspiration " + std::to_string(d.ActualET) + " mm");
        if (!(d.DrainFlow >= 0.0f))
            add("drain flow " + std::to_string(d.DrainFlow) + " mm");

        double water = d.WaterTableDepth < 0.0f ? -1000.0 * d.WaterTableDepth : 0.0;
        for (float w : d.stor)
            water += w;
        const double waterIn = double(d.Rainfall) + d.Irrigation - d.Interception - d.SurfaceRunOff -
                               d.ActualET - d.DrainFlow + e.day.s - e.wbTubewellFlow;
        // The engine's tolerance, doubled for the handed values' rounding: a hundredth of a
        // millimetre, or the single-precision rounding of a deep profile's water.
        const double tolerance =
            2.0 * std::max(0.01, 16.0 * std::numeric_limits<float>::epsilon() * std::fabs(m_water));
        if (!(std::fabs(water - m_water - waterIn) <= tolerance))
            add("water balance off by " + std::to_string(water - m_water - waterIn) + " mm");
        m_water = water;

        if (e.salinityOn) {
            double salt = e.wbPondSalt;
            for (float s : e.wbLayerSalt)
                salt += s;
            const double ecIrrigation = e.wbIrrigationRules.WaterSalinity;
            const double in =
                double(d.Irrigation) * ecIrrigation + (e.day.s > 0.0f ? e.day.s * ecIrrigation : 0.0);
            const double out = double(d.DrainFlow) * d.ECd + e.day.St + e.day.RsStore + e.day.RsOverflow +
                               e.day.RsOverflowStore;
            const double saltIn = in - out;
            // The engine's own tolerance, a thousandth of the larger of yesterday's and today's salt
            // (and at least 0.001), and the single-precision rounding of the day's flows, which
            // can be far larger than what stays (a flood of salty seepage that overflows).
            const double tolerance = std::max(0.001 * std::max(std::fabs(m_salt), std::fabs(salt)), 1e-3) +
                                     16.0 * std::numeric_limits<float>::epsilon() * (in + std::fabs(out));
            if (!(std::fabs(salt - m_salt - saltIn) <= tolerance))
                add("salt balance off by " + std::to_string(salt - m_salt - saltIn));
            m_salt = salt;
        }
        return broken;
    }

private:
    //! Single-precision depths of up to 100 m are good to a few micrometres.
    static constexpr float kDepthTolerance = 1e-4f;
    const WaterBalance& m_engine;
    int m_days = 0;
    double m_water = 0.0;
    double m_salt = 0.0;
};

} // namespace fluvo::model::engine::test
