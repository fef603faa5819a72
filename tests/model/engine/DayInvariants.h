#pragma once
// The physical invariants of every day an engine run hands on, checked from the handed day and
// the day's balance handed before it:
//
//  - the water table lies inside the profile: no deeper than the impermeable layer and no
//    higher than the largest pond of the crops (a negative depth is ponded water);
//  - actual evapotranspiration and drain flow are never negative;
//  - the day's water balance closes: the change of the stores and the pond equals rain and
//    irrigation less interception, runoff, evapotranspiration and drain flow, plus seepage,
//    less tubewell flow; and the handed stores changed as the balance says;
//  - with salinity on, the day's salt balance closes: the change of the salt of the stores and
//    the pond equals the salt that came in (irrigation and seepage water) less the salt that
//    went out (drain and tubewell water, runoff and overflow).
//
// Shared by the engine tests' sink and the engine's fuzz target: standard library only.

#include "model/DayBalance.h"
#include "model/DayResults.h"
#include "model/engine/EngineInputs.h"
#include "model/engine/RunModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace fluvo::model::engine::test {

class DayInvariants
{
public:
    DayInvariants(const EngineScenario& scenario, Switches switches)
        : m_switches(switches), m_impermeable(scenario.drainage.DepthToImpermeable)
    {
        for (const EngineCrop& c : scenario.crops)
            m_largestPond = std::max(m_largestPond, c.MaxPond);
    }

    //! The day's balance; handed before the day's results.
    void balance(const DayBalance& b) { m_balance = b; }

    //! What the day breaks, empty when nothing. Call once per handed day, in order, after its
    //! balance.
    std::string check(const DayResults& d)
    {
        std::string broken;
        auto add = [&broken](const std::string& what) { broken += (broken.empty() ? "" : "; ") + what; };
        const DayBalance& b = m_balance;
        if (b.day != d.NewDate)
            add("no balance handed for the day");
        if (m_switches.drainage) {
            if (!(d.WaterTableDepth <= m_impermeable + kDepthTolerance))
                add("water table at " + std::to_string(d.WaterTableDepth) +
                    " m, below the impermeable layer at " + std::to_string(m_impermeable) + " m");
            if (!(d.WaterTableDepth >= -m_largestPond / 1000.0f - kDepthTolerance))
                add("water table at " + std::to_string(d.WaterTableDepth) + " m, above the largest pond of " +
                    std::to_string(m_largestPond) + " mm");
        }
        if (!(d.ActualET >= 0.0f))
            add("actual evapotranspiration " + std::to_string(d.ActualET) + " mm");
        if (!(d.DrainFlow >= 0.0f))
            add("drain flow " + std::to_string(d.DrainFlow) + " mm");

        double water = d.WaterTableDepth < 0.0f ? -1000.0 * d.WaterTableDepth : 0.0;
        for (float w : d.stor)
            water += w;
        // The engine's tolerance, doubled for the handed values' rounding: a hundredth of a
        // millimetre, or the single-precision rounding of a deep profile's water.
        const double tolerance =
            2.0 * std::max(0.01, 16.0 * std::numeric_limits<float>::epsilon() * std::fabs(water));
        const double change = m_days++ == 0 ? double(b.storeChange) : water - m_water;
        if (!(std::fabs(change - b.storeChange) <= tolerance))
            add("the stores changed by " + std::to_string(change) + " mm, the balance says " +
                std::to_string(b.storeChange) + " mm");
        const double waterIn = double(d.Rainfall) + d.Irrigation - d.Interception - d.SurfaceRunOff -
                               d.ActualET - d.DrainFlow + b.seepage - b.tubewellFlow;
        if (!(std::fabs(change - waterIn) <= tolerance))
            add("water balance off by " + std::to_string(change - waterIn) + " mm");
        m_water = water;

        if (m_switches.salinity) {
            // The salt of the stores sets the scale of the rounding: as the balance holds it, and
            // from their water and its EC (a store without water holds salt that no EC shows).
            double salt = std::fabs(double(b.saltHeld));
            double shown = 0.0;
            for (int i = 0; i < 5; ++i)
                shown += std::fabs(double(d.EC[i]) * d.stor[i]);
            salt = std::max(salt, shown);
            const double saltIn = double(b.saltIn) - b.saltOut;
            // The engine's own tolerance, a thousandth of the salt (and at least 0.001), and the
            // single-precision rounding of the day's flows, which can be far larger than what
            // stays (a flood of salty seepage that overflows).
            const double tolerance =
                std::max(0.001 * salt, 1e-3) +
                16.0 * std::numeric_limits<float>::epsilon() * (std::fabs(b.saltIn) + std::fabs(b.saltOut));
            if (!(std::fabs(b.saltChange - saltIn) <= tolerance))
                add("salt balance off by " + std::to_string(b.saltChange - saltIn));
        }
        return broken;
    }

private:
    //! Single-precision depths of up to 100 m are good to a few micrometres.
    static constexpr float kDepthTolerance = 1e-4f;
    Switches m_switches;
    float m_impermeable = 0.0f;
    float m_largestPond = 0.0f;
    DayBalance m_balance;
    int m_days = 0;
    double m_water = 0.0;
};

} // namespace fluvo::model::engine::test
