#pragma once
// The physical invariants of every day an engine run hands on, checked from the handed day and
// the day's balance handed before it:
//
//  - the water table lies inside the profile: no deeper than the impermeable layer and no
//    higher than the largest pond of the crops (a negative depth is ponded water); without
//    drainage there is none, and the day hands the depth that stands for it (1000 m);
//  - no handed flow, store, salt or salinity is below zero: actual evapotranspiration, runoff,
//    drain and tubewell flow, the stores' water and water fraction, their salinities and that of
//    the drain water, the salt that came in, went out and is held;
//  - the day's actual evapotranspiration is within what the weather supplies: no more than the
//    reference evapotranspiration times the largest of 1 and the crop coefficients (Kc, KcPond)
//    of the crop in force (the crop in the ground, or after its harvest the one planted last);
//  - the day's water balance closes: the change of the stores and the pond equals rain and
//    irrigation less interception, runoff, evapotranspiration and drain flow, plus seepage,
//    less tubewell flow; and the handed stores changed as the balance says;
//  - with salinity on, the day's salt balance closes: the change of the salt of the stores and
//    the pond equals the salt that came in (irrigation and seepage water) less the salt that
//    went out (drain and tubewell water, runoff and overflow); and each day starts from the salt
//    held at the end of the day before;
//  - no door carries water saltier than the saltiest water in the field that day: the salt that
//    leaves with the drain water, the runoff and overflow, the tubewells and the seepage out is at
//    most their water times the largest salinity of the day's inflows (the irrigation and the
//    seepage, the water that reached the ground, the water that went down to the saturated zone),
//    the pond and the stores with soil, at the day's start or end, plus rounding and the salt of a
//    store dried by evaporation (before the first day, the largest salinity the initial conditions
//    can give);
//  - no store with soil ends a day saltier than the saltiest water the field held at the day's
//    start, received that day or holds in its pond, beyond what the water that left its salt
//    behind can concentrate: the evaporation and transpiration from the stores, the capillary rise
//    whose salt stayed, the irrigation that the canopy held back, a pond's evaporation, and the
//    share of the drainage that a leaching efficiency below 1 leaves salt behind for (a store passes
//    what it gained so to the stores its water reaches, so that each unsaturated store may hold
//    what the day concentrated in any of them), plus rounding and the salt of a store dried by
//    evaporation. The saturated stores take their water from the unsaturated stores, the pond and
//    the inflows, and over the whole run grow no saltier than the saltiest of these reached (their
//    own salinity of the day before is no source: a store that grew by a rounding a day would
//    compound it), but on a day their own water evaporates, a leaching efficiency below 1 left
//    the salt of water that reached them behind, or the water table rises through a store that
//    evaporation dried, at the day's start or during the day, and they take up its salt; a
//    saturated store that held no more than a rounding's water at the day's start keeps its own
//    salt, whose salinity no water shows;
//  - every handed EC is that of soil water, no more than a saturated brine's; a store thick enough
//    to be a soil sample shows its salt over its water, and where it holds salt but no water the
//    brine its last water was; the drain water shows the salt the drains took over their water,
//    up to that brine's;
//  - every handed ECe of a store thick enough to be a soil sample (its saturated paste would hold
//    1 mm of water, or it is a centimetre thick) is its store's salt over its thickness times the
//    soil's saturated paste, to the rounding of the thickness that the handed depths give; a
//    thinner top soil, root zone or unsaturated zone shows no more than a sample of the profile
//    does, beyond its salt spread over a sample;
//  - a pond of no water holds no salt;
//  - no store's water fraction is above the soil's saturation, plus rounding.
//
// Shared by the engine tests' sink and the engine's fuzz target: standard library only.

#include "model/DayBalance.h"
#include "model/DayResults.h"
#include "model/engine/EngineInputs.h"
#include "model/engine/Processes.h"
#include "model/engine/RunModel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace fluvo::model::engine::test {

class DayInvariants
{
public:
    DayInvariants(const EngineScenario& scenario, Switches switches)
        : m_switches(switches), m_impermeable(scenario.drainage.DepthToImpermeable), m_scenario(&scenario)
    {
        for (const EngineCrop& c : scenario.crops)
            m_largestPond = std::max(m_largestPond, c.MaxPond);
        m_before.saltiest = m_before.unsaturated = initialSalinityBound();
        m_saltiestOfRun = m_before.saltiest;
        setUpAsTheDayBefore();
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
        } else if (d.WaterTableDepth != kNoWaterTable) {
            add("water table at " + std::to_string(d.WaterTableDepth) + " m without drainage");
        }
        const std::pair<const char*, float> amounts[] = {{"actual evapotranspiration", d.ActualET},
                                                         {"runoff", d.SurfaceRunOff},
                                                         {"drain flow", d.DrainFlow},
                                                         {"balance runoff", b.runoff},
                                                         {"tubewell flow", b.tubewellFlow},
                                                         {"drain water EC", d.ECd},
                                                         {"salt in", b.saltIn},
                                                         {"salt out", b.saltOut},
                                                         {"salt held", b.saltHeld}};
        for (const auto& [what, value] : amounts)
            if (!(value >= 0.0f))
                add(std::string(what) + " " + std::to_string(value));
        for (int i = 0; i < 5; ++i) {
            const std::pair<const char*, float> store[] = {
                {"water", d.stor[i]}, {"water fraction", d.theta[i]}, {"EC", d.EC[i]}, {"ECe", d.ECs[i]}};
            for (const auto& [what, value] : store)
                if (!(value >= 0.0f))
                    add("store " + std::to_string(i) + " " + what + " " + std::to_string(value));
            if (!(d.EC[i] <= kSaturatedBrineEC))
                add("store " + std::to_string(i) + " EC " + std::to_string(d.EC[i]) +
                    ", saltier than a saturated brine");
        }
        if (!(d.ECd <= kSaturatedBrineEC))
            add("drain water EC " + std::to_string(d.ECd) + ", saltier than a saturated brine");
        checkEvapotranspiration(d, add);
        for (int i = 0; i < 5; ++i)
            if (!(d.theta[i] <= m_scenario->soil.Saturation * (1.0f + kFractionRounding)))
                add("store " + std::to_string(i) + " water fraction " + std::to_string(d.theta[i]) +
                    " above the saturation of " + std::to_string(m_scenario->soil.Saturation));

        double water = d.WaterTableDepth < 0.0f ? -1000.0 * d.WaterTableDepth : 0.0;
        for (float w : d.stor)
            water += w;
        // The engine's tolerance, doubled for the handed values' rounding: a hundredth of a
        // millimetre, or the single-precision rounding of a deep profile's water and the water the
        // day passed through it.
        const double passed =
            std::fabs(water) + std::fabs(d.Rainfall) + std::fabs(d.Irrigation) + std::fabs(b.seepage);
        const double tolerance = 2.0 * std::max(0.01, 16.0 * std::numeric_limits<float>::epsilon() * passed);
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
            // The day starts from what the day before held: nothing moves salt in or out between
            // one day's balance and the next.
            const double start = double(b.saltHeld) - b.saltChange;
            const double rounding =
                4.0 * std::numeric_limits<float>::epsilon() * (salt + std::fabs(b.saltChange));
            if (m_days > 1 && !(std::fabs(start - m_saltHeld) <= rounding))
                add("the day starts from " + std::to_string(start) + " of salt, the day before ended with " +
                    std::to_string(m_saltHeld));
            m_saltHeld = b.saltHeld;
            checkSalinities(d, b, salt, add);
        }
        m_last = d;
        m_lastStoreSalt = b.storeSalt;
        return broken;
    }

private:
    //! The water of the field at the end of a day: the salinity of its saltiest water, the pond's
    //! and that of every store with soil (a store no thicker than a rounding holds none), and the
    //! salt of the stores that hold none of it, dried by evaporation. A salinity is known to the
    //! rounding of its water: `rounding` [mm] of the water of a thin store is a large share of it,
    //! and a store holding no more water than that holds its salt dry.
    struct Held
    {
        double saltiest = 0.0;    //!< [dS/m]
        double unsaturated = 0.0; //!< of the pond and the unsaturated stores alone [dS/m]
        double dry = 0.0;         //!< [dS/m x mm]
    };
    static Held held(const DayResults& d, const DayBalance& b, double rounding)
    {
        Held h;
        h.unsaturated = pondSalinity(d, b.pondSalt, rounding);
        h.saltiest = h.unsaturated;
        for (int i = 0; i < 5; ++i) {
            if (!hasSoil(d, i))
                continue;
            if (d.stor[i] > rounding) {
                const double ec = storeSalinity(d, b, i, rounding);
                h.saltiest = std::max(h.saltiest, ec);
                if (i < 3)
                    h.unsaturated = std::max(h.unsaturated, ec);
            } else {
                h.dry += std::max(b.storeSalt[static_cast<size_t>(i)], 0.0f);
            }
        }
        return h;
    }

    //! The salinity of the saltiest of the day's inflows: the irrigation water and the seepage in.
    static double saltiestInflow(const DayBalance& b)
    {
        double saltiest = 0.0;
        const double seepageIn = std::max(b.seepageSalt, 0.0f);
        if (b.irrigation > 0.0f)
            saltiest = std::max(saltiest, (double(b.saltIn) - seepageIn) / b.irrigation);
        if (b.seepage > 0.0f)
            saltiest = std::max(saltiest, seepageIn / b.seepage);
        return saltiest;
    }

    //! The salinity of the pond at the end of the day, to the rounding of its water; 0 without one.
    static double pondSalinity(const DayResults& d, float pondSalt, double rounding)
    {
        if (!(d.WaterTableDepth < 0.0f))
            return 0.0;
        const double pond = -1000.0 * d.WaterTableDepth;
        return pondSalt / pond * (1.0 + rounding / pond);
    }

    //! The salinity of the water of store i at the end of the day, its salt over its water, to the
    //! rounding of its water (which it holds more of than `rounding`). Not the EC the day shows: a
    //! store too thin to be a soil sample shows the soil that holds its depth.
    static double storeSalinity(const DayResults& d, const DayBalance& b, int i, double rounding)
    {
        return double(b.storeSalt[static_cast<size_t>(i)]) / d.stor[i] * (1.0 + rounding / d.stor[i]);
    }

    //! Whether store i holds soil on the handed day.
    static bool hasSoil(const DayResults& d, int i)
    {
        const float top = i > 0 ? d.thickness[i - 1] : 0.0f;
        return (d.thickness[i] - top) * 1000.0f > kNoSoil;
    }

    //! The water fraction and the ECe that the initial conditions give store i. The unsaturated
    //! stores start at field capacity where the run settings say so, else saturated under a water
    //! table at or above the surface (drainage on), else at the settings' profile, whose ECe values
    //! then hold too.
    std::pair<float, float> initialStore(size_t i) const
    {
        const EngineRunSettings& rs = m_scenario->settings;
        const EngineSoil& soil = m_scenario->soil;
        const bool ponded = m_switches.drainage && rs.InitialWaterTableDepth <= 0.0f;
        const bool profile = !ponded && !rs.InitialAtFieldCapacity;
        float theta = soil.Saturation;
        if (i < 3 && rs.InitialAtFieldCapacity)
            theta = soil.FieldCapacity;
        else if (i < 3 && profile)
            theta = rs.InitialMoistureProfile[i];
        const float ece = profile  ? rs.InitialSalinityProfile[i]
                          : i < 3  ? rs.InitialECeRootzone
                          : i == 3 ? rs.InitialECeSaturatedZone
                                   : rs.InitialECeGroundwater;
        return {theta, ece};
    }

    //! The largest salinity that the initial conditions give a store: its initial ECe times the
    //! paste over its initial water fraction (infinite for a store that starts without water).
    float initialSalinityBound() const
    {
        float bound = 0.0f;
        for (size_t i = 0; i < 5; ++i) {
            const auto [theta, ece] = initialStore(i);
            if (!(theta > 0.0f))
                return std::numeric_limits<float>::infinity();
            bound = std::max(bound, ece * m_scenario->soil.SaturatedPaste / theta);
        }
        return bound;
    }

    //! The unsaturated stores as the set-up fills them, standing for the day before the first: their
    //! depths around the initial water table, their water and their salt. Nothing under a pond or
    //! without a water table, where they hold no soil the water table could rise through.
    void setUpAsTheDayBefore()
    {
        const EngineRunSettings& rs = m_scenario->settings;
        const float wt = rs.WaterTableAtDrainDepth ? m_scenario->drainage.Depth : rs.InitialWaterTableDepth;
        if (!m_switches.drainage || !m_switches.salinity || !(wt > 0.0f))
            return;
        const float root = rs.RunCropAtStart > 0 ? rs.RunRootDepthAtStart : 0.0f;
        std::array<float, 5> thickness{}; // [mm]
        std::array<float, 4> bottom{};
        SetLayerThickness(wt, root, kTopSoilDepth, thickness.data(), bottom.data());
        DayResults d;
        d.WaterTableDepth = wt;
        float depth = 0.0f;
        for (size_t i = 0; i < 3; ++i) {
            const auto [theta, ece] = initialStore(i);
            depth += thickness[i] / 1000.0f;
            d.thickness[i] = depth;
            d.stor[i] = theta * thickness[i];
            m_lastStoreSalt[i] = ece * m_scenario->soil.SaturatedPaste * thickness[i];
        }
        m_last = d;
    }

    //! No door carries water saltier than the saltiest water in the field that day, and no store
    //! ends it saltier than the water it could take allows.
    template <class Add> void checkSalinities(const DayResults& d, const DayBalance& b, double salt, Add add)
    {
        if (d.WaterTableDepth >= 0.0f && b.pondSalt != 0.0f)
            add("a pond of no water holds " + std::to_string(b.pondSalt) + " of salt");
        checkSalinitiesShown(d, b, add);
        checkDrainWaterShown(d, b, add);
        // The rounding of the water of a store: the crumb of water that a store without soil (no
        // thicker than kNoSoil) hands on, with its salt or without it where it held none. The
        // roundings of the water the day moves through the stores are far less.
        const double waterRounding = double(kNoSoil);
        const Held before = m_before;
        const Held after = held(d, b, waterRounding);
        m_before = after;
        // The water the day brought and moved: the irrigation water and the seepage in, each at its
        // own salinity, the water that reached the ground (concentrated by what the canopy held
        // back), the water that went down to the saturated zone (the pond's, concentrated by its
        // evaporation), and the pond the day leaves.
        const double received =
            std::max({saltiestInflow(b), double(b.groundSalinity), double(b.fromAboveSalinity),
                      pondSalinity(d, b.pondSalt, waterRounding)});
        if (std::isinf(before.saltiest))
            return; // an initial store of no water: no bound on the first day
        // The rounding of the salt the day held and passed, and the crumb the engine's checks allow.
        const double rounding =
            std::max(1e-3, 16.0 * std::numeric_limits<float>::epsilon() * (salt + b.saltIn + b.saltOut));
        checkDoors(d, b, std::max({before.saltiest, after.saltiest, received}), before.dry + rounding, add);
        checkStores(d, b, std::max(before.saltiest, received), std::max(before.unsaturated, received),
                    waterRounding, before.dry, driedAndCrossed(d, b, waterRounding), rounding, add);
    }

    //! The salt that the saturated stores may take up without water [dS/m x mm]: that of the
    //! unsaturated stores that evaporation dried, at the day's start or during it, and that the
    //! water table rose into that day. Their salt at the day's start, which the day could only
    //! leave to them; nothing on a day the water table rose through no dried store.
    double driedAndCrossed(const DayResults& d, const DayBalance& b, double waterRounding) const
    {
        if (!m_last)
            return 0.0;
        const DayResults& start = *m_last;
        double salt = 0.0;
        for (int i = 0; i < 3; ++i) {
            const auto k = static_cast<size_t>(i);
            const bool crossed = hasSoil(start, i) && d.WaterTableDepth < start.thickness[k];
            const bool dried =
                start.stor[k] <= waterRounding || b.evaporated[k] >= start.stor[k] - waterRounding;
            if (crossed && dried)
                salt += std::max(m_lastStoreSalt[k], 0.0f);
        }
        return salt;
    }

    //! No door carries water saltier than the saltiest water in the field that day (`saltiest`),
    //! but for the salt of a store that the day dissolved (`more`, with rounding).
    template <class Add>
    void checkDoors(const DayResults& d, const DayBalance& b, double saltiest, double more, Add add)
    {
        const std::pair<const char*, std::pair<double, double>> doors[] = {
            {"drain water", {b.drainSalt, d.DrainFlow}},
            {"runoff and overflow", {b.runoffSalt, d.SurfaceRunOff}},
            {"tubewell water", {b.tubewellSalt, b.tubewellFlow}},
            {"seepage out", {-std::min(b.seepageSalt, 0.0f), -std::min(b.seepage, 0.0f)}}};
        for (const auto& [door, flow] : doors) {
            const auto [salt, water] = flow;
            if (!(salt <= water * saltiest * (1.0 + 4.0 * std::numeric_limits<float>::epsilon()) + more))
                add("the " + std::string(door) + " carries " + std::to_string(salt) + " of salt in " +
                    std::to_string(water) + " mm, saltier than the saltiest water of the day at " +
                    std::to_string(saltiest) + " dS/m");
        }
    }

    //! No store ends the day saltier than the saltiest water it could have taken (`saltiest`: the
    //! stores' at the day's start, the inflows' and the pond's) allows, beyond what the water that
    //! left its salt behind concentrates, and (for the unsaturated stores, which the day may wet
    //! again) the salt that stores dried by evaporation held at the day's start (`dry`), with
    //! `rounding`. Salt moves down with the drainage and up with the
    //! capillary rise, and what one unsaturated store gained so it passes on: each may hold what
    //! the day concentrated in any store. The saturated stores take their water from the
    //! unsaturated stores, the pond and the inflows (`sources`: theirs at the day's start, and the
    //! inflows'): they grow no saltier than the saltiest water these held in the whole run, nor than
    //! the day's, but by their own evaporation or the dried salt they take up (`crossed`: a water
    //! table rising through a store that evaporation dried), which only they take, and only then.
    template <class Add>
    void checkStores(const DayResults& d, const DayBalance& b, double saltiest, double sources,
                     double waterRounding, double dry, double crossed, double rounding, Add add)
    {
        const float le = m_scenario->soil.LeachingEfficiency;
        double concentrated = 0.0;
        for (size_t i = 0; i < 5; ++i)
            concentrated += double(b.evaporated[i]) + (1.0 - le) * b.drained[i];
        auto check = [&](int i, double bound, double left, double more) {
            const double salt = b.storeSalt[static_cast<size_t>(i)];
            if (!(salt <= bound * (d.stor[i] + waterRounding + left) + more))
                add("store " + std::to_string(i) + " holds " + std::to_string(salt) + " of salt in " +
                    std::to_string(d.stor[i]) + " mm, saltier than the saltiest water it could take at " +
                    std::to_string(bound) + " dS/m and " + std::to_string(left) +
                    " mm that left its salt behind allow");
        };
        double unsaturated = sources;
        // What concentrated the saturated stores: their own evaporation, and what concentrated an
        // unsaturated store without soil, whose salt went on to them as a crumb.
        double evaporated = double(b.evaporated[3]) + b.evaporated[4];
        for (int i = 0; i < 3; ++i) {
            const auto k = static_cast<size_t>(i);
            if (!hasSoil(d, i)) {
                evaporated += double(b.evaporated[k]) + (1.0 - le) * b.drained[k];
                continue;
            }
            check(i, saltiest, concentrated, dry + rounding);
            if (d.stor[i] > waterRounding)
                unsaturated = std::max(unsaturated, storeSalinity(d, b, i, waterRounding));
        }
        const double sourcesOfRun = std::max(m_saltiestOfRun, unsaturated);
        // The saturated stores carry their water from day to day, and the rounding of each day's
        // moves through them gathers over the run: where the days repeat, it rounds one way (a
        // groundwater store of 92 m of water grew saltier by a tenth of a rounding a day).
        const double run =
            sourcesOfRun * (1.0 + kRunRoundings * std::numeric_limits<float>::epsilon() * m_days);
        const double day = std::max(saltiest, unsaturated);
        for (int i = 3; i < 5; ++i) {
            if (!hasSoil(d, i))
                continue;
            // A store that held no more water than the rounding at the day's start holds salt whose
            // salinity no water of the field shows (a groundwater store a rounding thick under the
            // drains keeps the salt of the initial groundwater): its own salt is a source of itself.
            const auto k = static_cast<size_t>(i);
            const double own =
                m_last && m_last->stor[k] <= waterRounding ? std::max(m_lastStoreSalt[k], 0.0f) : 0.0;
            check(i, day, evaporated, crossed + own + rounding);
            check(i, run, evaporated, crossed + own + rounding);
            if ((evaporated > 0.0 || crossed > 0.0) && d.stor[i] > waterRounding)
                m_saltiestOfRun = std::max(m_saltiestOfRun, storeSalinity(d, b, i, waterRounding));
        }
        m_saltiestOfRun = std::max(m_saltiestOfRun, sourcesOfRun);
    }

    //! Each handed ECe of a store thick enough to be a soil sample is its salt over its thickness
    //! times the saturated paste (its EC times its water fraction over the paste's, which needs no
    //! water), and its EC its salt over its water, up to a saturated brine's (kSaturatedBrineEC),
    //! which it shows where it holds salt but no water. The thickness comes from the handed depths,
    //! good to a few of a float's roundings of each. A thinner store shows the soil that holds its
    //! depth: no handed ECe of the top soil, the root zone or the unsaturated zone is more than a
    //! sample of the profile shows, beyond the salt of the slivers spread over a sample of soil.
    template <class Add> void checkSalinitiesShown(const DayResults& d, const DayBalance& b, Add add)
    {
        const double paste = m_scenario->soil.SaturatedPaste;
        if (!(paste > 0.0))
            return;
        constexpr double eps = std::numeric_limits<float>::epsilon();
        double sampled = 0.0; // the largest ECe that a store thick enough to be a sample shows
        double slivers = 0.0; // the salt of the stores that may be too thin to be one
        std::array<bool, 5> sample{};
        for (int i = 0; i < 5; ++i) {
            const auto k = static_cast<size_t>(i);
            const double top = i > 0 ? d.thickness[k - 1] : 0.0;
            const double thickness = (d.thickness[k] - top) * 1000.0;
            const double rounding = 4.0 * eps * (std::fabs(d.thickness[k]) + std::fabs(top)) * 1000.0;
            const double salt = b.storeSalt[k];
            sample[k] =
                thickness - rounding >= kSampleThickness || (thickness - rounding) * paste >= kSampleWater;
            if (!sample[k]) {
                slivers += std::max(salt, 0.0);
                continue;
            }
            sampled = std::max(sampled, double(d.ECs[k]));
            const double ece = salt / (thickness * paste);
            if (!(std::fabs(d.ECs[k] - ece) <= std::fabs(ece) * (rounding / thickness + 16.0 * eps) + 1e-6))
                add("store " + std::to_string(i) + " handed ECe " + std::to_string(d.ECs[k]) + " for " +
                    std::to_string(salt) + " of salt in " + std::to_string(thickness) +
                    " mm of soil, which give " + std::to_string(ece));
            const double water = d.stor[k];
            const double ec = water > 0.0  ? std::min(salt / water, double(kSaturatedBrineEC))
                              : salt > 0.0 ? double(kSaturatedBrineEC)
                                           : 0.0;
            if (!(std::fabs(d.EC[k] - ec) <= ec * 4.0 * eps + 1e-6))
                add("store " + std::to_string(i) + " handed EC " + std::to_string(d.EC[k]) + " for " +
                    std::to_string(salt) + " of salt in " + std::to_string(water) +
                    " mm of water, which give " + std::to_string(ec));
        }
        // the paste water of the least sample: 1 mm, or that of a centimetre of soil whose paste holds less
        const double sampleWater = std::min(kSampleWater, kSampleThickness * paste);
        const double most = sampled * (1.0 + 16.0 * eps) + slivers / sampleWater + 1e-6;
        for (int i = 0; i < 3; ++i)
            if (!sample[static_cast<size_t>(i)] && !(d.ECs[i] <= most))
                add("store " + std::to_string(i) + ", too thin to be a soil sample, handed ECe " +
                    std::to_string(d.ECs[i]) + ", above the " + std::to_string(most) +
                    " that a sample of the profile shows");
    }

    //! The drain water's handed EC is the salt the drains took over their water, up to a saturated
    //! brine's. A salt below a float's normal range has lost the digits that would give its EC.
    template <class Add> static void checkDrainWaterShown(const DayResults& d, const DayBalance& b, Add add)
    {
        if (!(d.DrainFlow > 0.0f) || (b.drainSalt > 0.0f && b.drainSalt < std::numeric_limits<float>::min()))
            return;
        const double ec = std::min(double(b.drainSalt) / d.DrainFlow, double(kSaturatedBrineEC));
        if (!(std::fabs(d.ECd - ec) <= ec * 4.0 * std::numeric_limits<float>::epsilon() + 1e-6))
            add("drain water handed EC " + std::to_string(d.ECd) + " for " + std::to_string(b.drainSalt) +
                " of salt in " + std::to_string(d.DrainFlow) + " mm, which give " + std::to_string(ec));
    }

    //! Actual evapotranspiration within the weather's supply: the reference evapotranspiration
    //! of the day times the largest of 1, Kc and KcPond of the crop in force, with the rounding
    //! of the handful of terms it sums.
    template <class Add> void checkEvapotranspiration(const DayResults& d, Add add)
    {
        if (d.CROP > 0)
            m_inForce = d.CROP;
        const EngineClimate& climate = m_scenario->climate;
        const long index = long(d.NewDate) - climate.Start;
        if (index < 0 || index >= long(climate.ET.size()))
            return;
        const float eto = climate.ET[static_cast<size_t>(index)];
        float factor = 1.0f;
        if (m_inForce > 0 && m_inForce <= int(m_scenario->crops.size())) {
            const EngineCrop& crop = m_scenario->crops[static_cast<size_t>(m_inForce - 1)];
            factor = std::max({factor, float(crop.CropCoefficient) / 100.0f, crop.KcPond});
        }
        const double supply = double(eto) * factor;
        if (!(d.ActualET <= supply + 8.0 * std::numeric_limits<float>::epsilon() * supply + 1e-6))
            add("actual evapotranspiration " + std::to_string(d.ActualET) + " mm, above the " +
                std::to_string(supply) + " mm that the weather supplies");
    }

    //! Single-precision depths of up to 100 m are good to a few micrometres.
    static constexpr float kDepthTolerance = 1e-4f;
    //! A store no thicker than this holds no soil [mm].
    static constexpr float kNoSoil = 0.01f;
    //! The depth of the top soil [m].
    static constexpr float kTopSoilDepth = 0.15f;
    //! A store is a soil sample where its saturated paste holds this much water [mm], or where it
    //! is this thick [mm].
    static constexpr double kSampleWater = 1.0;
    static constexpr double kSampleThickness = 10.0;
    //! The EC of a saturated salt solution [dS/m], sodium chloride's at 25 °C: no soil water holds
    //! more salt.
    static constexpr float kSaturatedBrineEC = 250.0f;
    //! The roundings that the salinity of a saturated store may gather a day over a run, in a
    //! float's epsilon of itself.
    static constexpr double kRunRoundings = 1.0;
    //! The rounding of a water fraction, a share of itself.
    static constexpr float kFractionRounding = 8.0f * std::numeric_limits<float>::epsilon();
    //! The water of the field at the end of the day before.
    Held m_before;
    //! The salinity of the saltiest water the saturated stores could have taken in the run so far:
    //! the unsaturated stores', the pond's and the inflows' [dS/m].
    double m_saltiestOfRun = 0.0;
    //! The depth that stands for the water table of a run without drainage [m].
    static constexpr float kNoWaterTable = 1000.0f;
    int m_inForce = 0; //!< the slot of the crop in force, 0 before the first planting
    double m_saltHeld = 0.0;
    Switches m_switches;
    float m_impermeable = 0.0f;
    const EngineScenario* m_scenario;
    float m_largestPond = 0.0f;
    DayBalance m_balance;
    int m_days = 0;
    double m_water = 0.0;
    //! The day before (before the first, the set-up), and the salt of its stores: where the day
    //! started.
    std::optional<DayResults> m_last;
    std::array<float, 5> m_lastStoreSalt{};
};

} // namespace fluvo::model::engine::test
