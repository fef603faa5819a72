// Daily water and salt balance checks of the unsaturated stores and of the whole profile.
#include "model/engine/WaterBalance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fluvo::model::engine {

namespace {
//! A hundredth of a millimetre, or the rounding of the single-precision stores that hold the
//! profile's water where that is coarser: a profile of 100 m of saturated soil holds 100 000 mm,
//! which a store keeps to 0.008 mm, and a day's flows pass through it several times.
float WaterTolerance(double total)
{
    const float rounding =
        16.0f * std::numeric_limits<float>::epsilon() * static_cast<float>(std::fabs(total));
    return rounding > 0.01f ? rounding : 0.01f;
}
//! A thousandth of the salt; of the larger of yesterday's and today's total, so that a profile
//! leached almost free of salt is not stopped by the rounding of the day's larger flows. Never
//! less than the crumb of 0.001 that the range check allows a store: a profile leached for
//! years keeps salt only in the smallest floats, whose roundings are no thousandth of it. And
//! never less than sixteen roundings of the day's salt flows, which can pass far more salt
//! through the stores than stays (a flood of salty seepage that overflows the same day).
float SaltTolerance(float before, float after, float flows)
{
    const float tolerance = 0.001f * (before > after ? before : after);
    const float rounding = 16.0f * std::numeric_limits<float>::epsilon() * flows;
    return std::max({tolerance, rounding, 0.001f});
}
} // namespace

double WaterBalance::TotalWater() const
{
    double total = PondDepth(wbWaterTableDepth);
    for (float w : wbLayerStore)
        total += w;
    return total;
}

float WaterBalance::SaltSum() const
{
    float sum = 0.0f;
    for (float s : wbLayerSalt)
        sum += s;
    return sum;
}

bool WaterBalance::UnsaturatedChecks()
{
    if (day.cascadeRan) {
        const float expected = wbIrrigation + wbRainfall - wbInterception - wbSurfaceRunoff[1] -
                               wbSurfaceRunoff[2] - day.Q - day.Es - day.Ttop - day.Troot;
        day.unsatExpected = expected;
        const float change = static_cast<float>(TotalWater() - PreviousTotalWater);
        const float err = std::fabs(change - expected);
        if (!(err <= WaterTolerance(PreviousTotalWater))) {
            stop(StopReason::UnsaturatedWaterBalance, err);
            return false;
        }
    }
    // A run that starts without salt is checked too, once its water brings salt: the share of
    // an error is then taken of the salt the day leaves.
    if (salinityOn) {
        const float Rc = day.RsStore + day.RsOverflow;
        const float total = SaltSum() + wbPondSalt;
        const float err = std::fabs(TotalSalt + day.Is - ECq * day.Q - Rc - total);
        if (!(err <=
              SaltTolerance(TotalSalt, total, std::fabs(day.Is) + std::fabs(ECq * day.Q) + std::fabs(Rc)))) {
            const float of = TotalSalt > 0.0f ? TotalSalt : total;
            stop(StopReason::UnsaturatedSaltBalance, err / of * 100.0f);
            return false;
        }
    }
    return true;
}

bool WaterBalance::SaturatedChecks()
{
    const float expected = wbIrrigation + wbRainfall - wbInterception - wbSurfaceRunoff[1] -
                           wbSurfaceRunoff[2] - day.Es - day.Ttop - day.Troot - wbDrainFlow - wbTubewellFlow +
                           day.s - day.Cap - day.Ew - day.Ep;
    const float change = static_cast<float>(TotalWater() - PreviousTotalWater);
    const float err = change - expected;
    if (!(std::fabs(err) <= WaterTolerance(PreviousTotalWater))) {
        stop(StopReason::SaturatedWaterBalance, err);
        return false;
    }
    CumulativeWaterError += err;
    if (!(std::fabs(CumulativeWaterError) <= 10.0f)) {
        stop(StopReason::CumulativeWaterBalance, CumulativeWaterError);
        return false;
    }
    if (salinityOn) {
        const float total = SaltSum() + wbPondSalt;
        const float Rc = day.RsStore + day.RsOverflow + day.RsOverflowStore;
        const float err = std::fabs(TotalSalt + day.Is + day.Ss - day.Qd - day.St - Rc - total);
        const float flows =
            std::fabs(day.Is) + std::fabs(day.Ss) + std::fabs(day.Qd) + std::fabs(day.St) + std::fabs(Rc);
        if (!(err <= SaltTolerance(TotalSalt, total, flows))) {
            stop(StopReason::SaturatedSaltBalance);
            return false;
        }
        TotalSalt = total;
        PeakSalt = std::max(PeakSalt, total);
    }
    return true;
}

} // namespace fluvo::model::engine
