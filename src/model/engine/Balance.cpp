// Daily water and salt balance checks of the unsaturated stores and of the whole profile.
#include "model/engine/WaterBalance.h"

#include "model/engine/BalanceChecks.h"
#include "model/engine/EngineConstants.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fluvo::model::engine {

//! A hundredth of a millimetre, or the rounding of the single-precision stores that hold the
//! profile's water where that is coarser: a profile of 100 m of saturated soil holds 100 000 mm,
//! which a store keeps to 0.008 mm, and a day's flows pass through it several times.
float WaterTolerance(double total)
{
    const float rounding =
        kBalanceRoundings * std::numeric_limits<float>::epsilon() * static_cast<float>(std::fabs(total));
    return rounding > kWaterBalanceAllowance ? rounding : kWaterBalanceAllowance;
}

//! A thousandth of the salt; of the larger of yesterday's and today's total, so that a profile
//! leached almost free of salt is not stopped by the rounding of the day's larger flows. Never
//! less than the crumb of 0.001 that the range check allows a store: a profile leached for
//! years keeps salt only in the smallest floats, whose roundings are no thousandth of it. And
//! never less than sixteen roundings of the day's salt flows, which can pass far more salt
//! through the stores than stays (a flood of salty seepage that overflows the same day).
float SaltTolerance(float before, float after, float flows)
{
    const float tolerance = kSaltBalanceShare * (before > after ? before : after);
    const float rounding = kBalanceRoundings * std::numeric_limits<float>::epsilon() * flows;
    return std::max({tolerance, rounding, kCrumb});
}

float UnsaturatedWaterIn(const DayBalance& b, const WaterTerms& t)
{
    return b.irrigation + b.rain - b.interception - t.surfaceRunoff - t.overflow - t.Q - t.Es - t.Ttop -
           t.Troot;
}

std::optional<RunStop> UnsaturatedWaterCheck(float expected, float change, double waterScale)
{
    const float err = std::fabs(change - expected);
    if (!(err <= WaterTolerance(waterScale)))
        return RunStop{StopReason::UnsaturatedWaterBalance, 0, err};
    return std::nullopt;
}

// A run that starts without salt is checked too, once its water brings salt: the share of an
// error is then taken of the salt the day leaves.
std::optional<RunStop> UnsaturatedSaltCheck(float before, float after, const SaltTerms& t)
{
    const float Rc = t.RsStore + t.RsOverflow;
    const float err = std::fabs(before + t.Is - t.percolating - Rc - after);
    if (!(err <= SaltTolerance(before, after, std::fabs(t.Is) + std::fabs(t.percolating) + std::fabs(Rc)))) {
        const float of = before > 0.0f ? before : after;
        return RunStop{StopReason::UnsaturatedSaltBalance, 0, err / of * kPercent};
    }
    return std::nullopt;
}

float CumulativeWaterTolerance(double passed)
{
    const double rounding = std::numeric_limits<float>::epsilon() * passed;
    return rounding > kCumulativeWaterError ? static_cast<float>(rounding) : kCumulativeWaterError;
}

std::optional<RunStop> SaturatedWaterCheck(const DayBalance& b, const WaterTerms& t, double waterScale,
                                           CumulativeWater& cumulative)
{
    const float expected = b.irrigation + b.rain - b.interception - t.surfaceRunoff - t.overflow - t.Es -
                           t.Ttop - t.Troot - b.drainFlow - b.tubewellFlow + b.seepage - t.Cap - t.Ew - t.Ep;
    const float err = b.storeChange - expected;
    if (!(std::fabs(err) <= WaterTolerance(waterScale)))
        return RunStop{StopReason::SaturatedWaterBalance, 0, err};
    cumulative.error += err;
    // The rounding the sum gathers is of the water the days brought and sent through the profile,
    // not of what it holds: the roundings of holding it cancel from day to day (thirty years of a
    // profile of 100 m gather 0.11 mm), and counting it let the sum grow to 58 mm before it stopped
    // a run.
    cumulative.passed +=
        std::fabs(double(b.irrigation)) + std::fabs(double(b.rain)) + std::fabs(double(b.seepage));
    if (!(std::fabs(cumulative.error) <= CumulativeWaterTolerance(cumulative.passed)))
        return RunStop{StopReason::CumulativeWaterBalance, 0, cumulative.error};
    return std::nullopt;
}

std::optional<RunStop> SaturatedSaltCheck(float before, float after, const SaltTerms& t)
{
    const float Rc = t.RsStore + t.RsOverflow + t.RsOverflowStore;
    const float err = std::fabs(before + t.Is + t.Ss - t.Qd - t.St - Rc - after);
    const float flows = std::fabs(t.Is) + std::fabs(t.Ss) + std::fabs(t.Qd) + std::fabs(t.St) + std::fabs(Rc);
    if (!(err <= SaltTolerance(before, after, flows)))
        return RunStop{StopReason::SaturatedSaltBalance};
    return std::nullopt;
}

double WaterBalance::WaterScale() const
{
    // The water the profile held and the water the day brought to it: an irrigation of 275 m that
    // runs off the top soil passes it at a float's rounding of 0.03 mm.
    return m_stores.PreviousTotalWater + std::fabs(m_surface.wbIrrigation) + std::fabs(m_surface.wbRainfall) +
           std::fabs(day.s);
}

double WaterBalance::TotalWater() const
{
    double total = PondDepth(m_surface.wbWaterTableDepth);
    for (float w : m_stores.wbLayerStore)
        total += w;
    return total;
}

float WaterBalance::SaltSum() const
{
    float sum = 0.0f;
    for (float s : m_stores.wbLayerSalt)
        sum += s;
    return sum;
}

WaterTerms WaterBalance::DayWaterTerms() const
{
    return {m_surface.wbSurfaceRunoff[1],
            m_surface.wbSurfaceRunoff[2],
            day.Q,
            day.Es,
            day.Ttop,
            day.Troot,
            day.Cap,
            day.Ew,
            day.Ep};
}

SaltTerms WaterBalance::DaySaltTerms() const
{
    return {day.Is,
            day.Ss,
            day.Qd,
            day.St,
            m_stores.ECq * day.Q,
            day.RsStore,
            day.RsOverflow,
            day.RsOverflowStore};
}

DayBalance WaterBalance::DayBalanceNow() const
{
    DayBalance b;
    b.day = m_frame.RunDate;
    b.rain = m_surface.wbRainfall;
    b.irrigation = m_surface.wbIrrigation;
    b.interception = m_surface.wbInterception;
    b.runoff = m_surface.wbSurfaceRunoff[1] + m_surface.wbSurfaceRunoff[2];
    b.actualET = m_surface.wbActualET;
    b.drainFlow = m_surface.wbDrainFlow;
    b.seepage = day.s;
    b.tubewellFlow = m_surface.wbTubewellFlow;
    b.storeChange = static_cast<float>(TotalWater() - m_stores.PreviousTotalWater);
    const SaltTerms t = DaySaltTerms();
    b.drainSalt = t.Qd;
    b.tubewellSalt = t.St;
    b.runoffSalt = t.RsStore + t.RsOverflow + t.RsOverflowStore;
    b.seepageSalt = t.Ss;
    b.saltIn = t.Is + MaxOf(t.Ss, 0.0f);
    b.saltOut = b.drainSalt + b.tubewellSalt + b.runoffSalt + MaxOf(-t.Ss, 0.0f);
    b.saltChange = m_frame.salinityOn ? SaltSum() + m_surface.wbPondSalt - m_stores.TotalSalt : 0.0f;
    b.saltHeld = m_frame.salinityOn ? SaltSum() + m_surface.wbPondSalt : 0.0f;
    b.pondSalt = m_frame.salinityOn ? m_surface.wbPondSalt : 0.0f;
    if (m_frame.salinityOn)
        b.storeSalt = m_stores.wbLayerSalt;
    b.groundSalinity = day.ECground;
    b.fromAboveSalinity = day.notes.fromAbove;
    b.evaporated = day.notes.evaporated;
    b.drained = day.notes.drained;
    return b;
}

bool WaterBalance::UnsaturatedChecks()
{
    if (day.cascadeRan) {
        // The day's water at the surface: the rest of the day's balance is not yet drawn up.
        DayBalance surface;
        surface.irrigation = m_surface.wbIrrigation;
        surface.rain = m_surface.wbRainfall;
        surface.interception = m_surface.wbInterception;
        day.unsatExpected = UnsaturatedWaterIn(surface, DayWaterTerms());
        const float change = static_cast<float>(TotalWater() - m_stores.PreviousTotalWater);
        if (const auto s = UnsaturatedWaterCheck(day.unsatExpected, change, WaterScale())) {
            stop(s->reason, s->value);
            return false;
        }
    }
    if (m_frame.salinityOn) {
        if (const auto s =
                UnsaturatedSaltCheck(m_stores.TotalSalt, SaltSum() + m_surface.wbPondSalt, DaySaltTerms())) {
            stop(s->reason, s->value);
            return false;
        }
    }
    return true;
}

bool WaterBalance::SaturatedChecks()
{
    m_balance = DayBalanceNow();
    if (const auto s = SaturatedWaterCheck(m_balance, DayWaterTerms(), WaterScale(), m_stores.Cumulative)) {
        stop(s->reason, s->value);
        return false;
    }
    if (m_frame.salinityOn) {
        const float total = SaltSum() + m_surface.wbPondSalt;
        if (const auto s = SaturatedSaltCheck(m_stores.TotalSalt, total, DaySaltTerms())) {
            stop(s->reason, s->value);
            return false;
        }
        // The salt that came in passed through the stores, also when it left on the same day (an
        // irrigation that overflows from a soil saturated to the surface): its rounding stays
        // behind in them as a crumb, as that of salt held for longer does.
        const float passed = m_stores.TotalSalt + std::max(0.0f, day.Is) + std::max(0.0f, day.Ss);
        m_stores.TotalSalt = total;
        m_stores.PeakSalt = std::max({m_stores.PeakSalt, total, passed});
    }
    return true;
}

} // namespace fluvo::model::engine
