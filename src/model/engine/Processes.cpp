/*
 * Implements the engine's process formulas as free functions of plain numbers with no state
 * between calls: interception and curve-number runoff, evaporation, capillary rise, salt stress,
 * drainage, layer geometry, drain flow and water-table moves with their crossing slices, a
 * leaching-amount search, a rainfall window and locale-independent text conversion. Callers pass
 * arrays sized for the indices each reads. Several functions return 0 rather than divide by a zero
 * or non-positive denominator.
 */
#include "model/engine/Processes.h"
#include "model/engine/EngineConstants.h"

#include "platform/core/DateSerial.h"
#include "platform/core/Rounding.h"

#include <charconv>
#include <cmath>

namespace fluvo::model::engine {

namespace pf = fluvo::platform;

float CropInterception(float P, float c, float a, float b)
{
    // Up to b the whole input counts; above b only the share 1 - a of the excess. For example, P
    // 10, b 4, a 0.5 and c 0.8 give (4 + 3) × 0.8 = 5.6.
    const float p = P <= b ? P : b + (P - b) * (1.0f - a);
    return p * c;
}

CurveNumberParams CurveNumberParameters(int CN)
{
    const double cn2 = CN;
    // cn1 and cn3 are derived from cn2, and each s is 250 × (100 / CN - 1).
    const double cn1 = cn2 / (2.281 - 0.01281 * cn2);
    const double cn3 = cn2 / (0.427 + 0.00573 * cn2);
    const double s1 = 250.0 * (100.0 / cn1 - 1.0);
    const double s2 = 250.0 * (100.0 / cn2 - 1.0);
    const double s3 = 250.0 * (100.0 / cn3 - 1.0);
    // w1 and w2 are solved so that CurveNumberRetention gives s1 at wetness 0, s2 at 0.5 and s3 at
    // 1.
    const double w2 = 2.0 * (std::log(0.5 / (1.0 - s2 / s1) - 0.5) - std::log(1.0 / (1.0 - s3 / s1) - 1.0));
    const double w1 = std::log(1.0 / (1.0 - s3 / s1) - 1.0) + w2;
    CurveNumberParams p;
    p.w1 = static_cast<float>(w1);
    p.w2 = static_cast<float>(w2);
    p.Smax = static_cast<float>(s1);
    return p;
}

float CurveNumberRetention(const CurveNumberParams& p, float w)
{
    return p.Smax * (1.0f - w / (w + static_cast<float>(std::exp(p.w1 - p.w2 * w))));
}

float CurveNumberRunoff(const CurveNumberParams& p, float P, float theta, float sat)
{
    if (P == 0.0f)
        return 0.0f;
    const float w = theta / sat;
    const float S = CurveNumberRetention(p, w);
    // The initial abstraction is 0.2 S. For example, with S 50 and P 30, runoff is 20² / 70 ≈
    // 5.71.
    if (0.2f * S < P) {
        const float x = P - 0.2f * S;
        return x * x / (P + 0.8f * S);
    }
    return 0.0f;
}

float LayerWater(float depth, float fraction)
{
    return depth * fraction * kMmPerMetre;
}

float PondDepth(float depth)
{
    // A negative depth is a water table above the surface, returned as a positive depth.
    return depth < 0.0f ? -kMmPerMetre * depth : 0.0f;
}

float StageTwoEvaporation(float t, float alpha)
{
    if (alpha == 0.0f)
        return 0.0f;
    // This is the day-t step of alpha × √t, so t must be at least 1.
    return alpha * (std::sqrt(t) - std::sqrt(t - 1.0f));
}

float StageTwoDays(float sum, float alpha)
{
    if (alpha == 0.0f)
        return 0.0f;
    // This inverts alpha × √t = sum; for example, sum 6 with alpha 3 gives 4 days.
    const float x = sum / alpha;
    return x * x;
}

float CapillaryRise(float k, float rootdepth, float wt)
{
    // z is the distance from the middle of the root zone down to the water table. Beyond 10, or
    // for an exponent above 700, no rise counts.
    const float z = wt - rootdepth / 2.0f;
    if (z > 10.0f)
        return 0.0f;
    const float a = 4.85f * k + 2.72f;
    if (a * z > 700.0f)
        return 0.0f;
    if (wt <= rootdepth / 2.0f)
        return kUnlimitedCapillaryRise;
    const float flux = kMmPerMetre * k / (std::exp(a * z) - 1.0f);
    // A flux below 0.05 counts as none.
    return flux < 0.05f ? 0.0f : flux;
}

float SaltStressFactor(float ece, float threshold, float slope, float ky)
{
    // Below the threshold, for a Ky of 0, or for an ECe that is not a number, there is no stress;
    // above it the factor falls linearly and stops at 0.
    if (!(ece > threshold) || ky == 0.0f)
        return 1.0f;
    const float kss = 1.0f - (ece - threshold) * slope / (ky * kPercent);
    return kss < 0.0f ? 0.0f : kss;
}

float DrainageRate(float tau, float sat, float fc, float theta)
{
    const float den = std::exp(sat - fc) - 1.0f;
    if (!(den > 0.0f))
        return 0.0f; // a soil without drainable pore space drains nothing
    // This is 0 at field capacity and tau × (sat - fc) at saturation.
    return tau * (theta - fc) * (std::exp(theta - fc) - 1.0f) / den;
}

void SetLayerThickness(float wt, float root, float top, float* thickness, float* bottom)
{
    // A ponded water table has no unsaturated stores. One inside the top soil leaves only store 0.
    // Otherwise store 1 runs from the top soil down to the roots or the table, and store 2 from
    // the roots down to the table. For example, top 0.3, roots 1.0 and table 2.0 give 300, 700 and
    // 1000 mm; bottom[0] is not set.
    if (wt < 0.0f) {
        thickness[0] = thickness[1] = thickness[2] = 0.0f;
    } else if (wt <= top) {
        thickness[0] = wt * kMmPerMetre;
        thickness[1] = thickness[2] = 0.0f;
    } else {
        thickness[0] = top * kMmPerMetre;
        thickness[1] = MaxOf(0.0f, MinOf(root - top, wt - top)) * kMmPerMetre;
        thickness[2] = MaxOf(0.0f, MinOf(wt - root, wt - top)) * kMmPerMetre;
    }
    bottom[1] = top + thickness[1] / kMmPerMetre;
    bottom[2] = bottom[1] + thickness[2] / kMmPerMetre;
}

float EquivalentDepth(float D, float size, float L)
{
    // The layer counted is at most a quarter of the drain spacing.
    const float Dp = L / 4.0f < D ? L / 4.0f : D;
    if (!(Dp > 0.0f))
        return 0.0f; // drains on the impermeable layer: no flow passes below them
    constexpr float kPi = 3.1414927f;
    const float d = Dp / ((8.0f / kPi) * Dp / L * std::log(Dp / (size * kPi)) + 1.0f);
    // Never deeper than the layer itself: for pipes wide beside the layer below them and their
    // spacing the logarithm turns negative and the quotient grows past it, or below 0 (pipes of
    // 0.8 m laid 1 m apart), which would send salt up from below the drains with their water.
    return d > 0.0f && d < Dp ? d : Dp;
}

float DrainFlowExponent(float rho)
{
    // For example, rho 0.1 gives 2 × 0.1^0.1 ≈ 1.59.
    if (rho < 0.35f)
        return 2.0f * std::pow(rho, rho);
    return 1.36f;
}

float DrainFlow(float K, float H, float r, float n, float halfSpacing, float sat, float fc)
{
    // A head at or below the drain radius gives no flow.
    if (!(H > r))
        return 0.0f;
    const float q = K * (std::pow(H, n) - std::pow(r, n)) / std::pow(halfSpacing, n) * kMmPerMetre;
    // Flow cannot exceed the drainable water above the drains in one day.
    const float limit = (H - r) * kMmPerMetre * (sat - fc);
    return q < limit ? q : limit;
}

float FlowFractionBelowDrains(float H, float d)
{
    if (H <= 0.0f)
        return 1.0f;
    const float a = 8.0f * d * H;
    // This is 2d / (2d + H); for example, d 1 and H 0.5 give 0.8.
    return a / (a + 4.0f * H * H);
}

float MoveWaterTable(float N, float wt, float sat, float fc, const float* thickness, const float* water)
{
    // An outflow deepens the table by N over the drainable pore space.
    if (N < 0.0f)
        return wt - N / ((sat - fc) * kMmPerMetre);
    if (N > 0.0f) {
        // Inflow fills the air of store 2 first, then 1, then 0. A full store lifts the table by
        // its whole thickness, and a partly filled one by its filled share. Anything left over
        // ponds at the surface, one mm per mm.
        for (int i = 2; i >= 0; --i) {
            if (!(thickness[i] > 0.0f))
                continue;
            const float air = sat * thickness[i] - water[i];
            if (N > air) {
                N -= air;
                wt -= thickness[i] / kMmPerMetre;
            } else {
                wt -= N * (thickness[i] / kMmPerMetre) / air;
                N = 0.0f;
                break;
            }
        }
        if (N > 0.0f)
            wt -= N / kMmPerMetre;
    }
    return wt;
}

int DepthZone(float x, float root, float top)
{
    // Exactly at the root or top-soil bottom counts as the shallower zone, and depth 0 is top
    // soil.
    if (x > MaxOf(root, top))
        return 2;
    if (x > top)
        return 1;
    if (x >= 0.0f)
        return 0;
    return -1;
}

// deep is the new depth and deep - change the old one. Each pair of end and start zones gets a
// code, and rootsDeeper tells 3 from 7 and 9 from 12. A ponded end gives 13, and every pair not
// listed gives 0.
int WaterTableCrossingCase(float root, float deep, float change)
{
    if (deep < 0.0f)
        return 13;
    const int e = DepthZone(deep, root, kTopSoilDepth);
    const int s = DepthZone(deep - change, root, kTopSoilDepth);
    const bool rootsDeeper = root > kTopSoilDepth;
    if (e == 2) {
        switch (s) {
        case 2:
            return 1;
        case 1:
            return 2;
        case 0:
            return rootsDeeper ? 3 : 7;
        case -1:
            return rootsDeeper ? 9 : 12;
        default:
            return 0;
        }
    }
    if (e == 1) {
        switch (s) {
        case 1:
            return 4;
        case 0:
            return 5;
        case -1:
            return 10;
        default:
            return 0;
        }
    }
    if (e == 0) {
        if (s == 0)
            return 8;
        if (s == -1)
            return 11;
    }
    return 0;
}

namespace {
//! The slices of a water table falling from wt0 to n (crossing case c).
std::array<float, 3> FallingSlices(int c, float root, float wt0, float n)
{
    const float top = kTopSoilDepth;
    switch (c) {
    case 1:
        return {n - wt0, 0.0f, 0.0f};
    case 2:
        return {MaxOf(n - root, 0.0f), root - wt0, 0.0f};
    case 3:
        return {MaxOf(n - root, 0.0f), root - top, top - wt0};
    case 4:
        return {0.0f, n - wt0, 0.0f};
    case 5:
        return {0.0f, MaxOf(n - top, 0.0f), top - wt0};
    case 7:
        return {n - top, 0.0f, top - wt0};
    case 8:
        return {0.0f, 0.0f, n - wt0};
    case 9:
        return {MaxOf(n - root, 0.0f), root - top, top};
    case 10:
        return {0.0f, MaxOf(n - top, 0.0f), top};
    case 11:
        // The water table stays in the top soil: stores 1 and 2 have no thickness to fill.
        return {0.0f, MaxOf(n - top, 0.0f), n};
    case 12:
        return {n - top, 0.0f, top};
    default:
        return {0.0f, 0.0f, 0.0f};
    }
}

//! The slices of a water table rising from wt0 to n (crossing case c).
std::array<float, 3> RisingSlices(int c, float root, float wt0, float n)
{
    const float top = kTopSoilDepth;
    // nPlus keeps every slice from reaching above the surface when the new table is ponded.
    const float nPlus = MaxOf(n, 0.0f);
    switch (c) {
    case 1:
        return {wt0 - n, 0.0f, 0.0f};
    case 2:
        return {wt0 - root, root - n, 0.0f};
    case 3:
        return {wt0 - root, root - top, top - nPlus};
    case 4:
        return {0.0f, wt0 - n, 0.0f};
    case 5:
        return {0.0f, wt0 - top, top - nPlus};
    case 7:
        return {wt0 - top, 0.0f, top - nPlus};
    case 8:
        return {0.0f, 0.0f, wt0 - nPlus};
    case 9:
        return {wt0 - root, root - top, top};
    case 10:
        return {0.0f, wt0 - top, top};
    case 11:
        return {0.0f, 0.0f, wt0 - nPlus};
    case 12:
        return {wt0 - top, 0.0f, top};
    default:
        return {0.0f, 0.0f, 0.0f};
    }
}

} // namespace

std::array<float, 3> CrossingSlices(int c, bool falling, float root, float wt0, float wtNew)
{
    // Element 0 of the result is store 2, element 2 is store 0.
    return falling ? FallingSlices(c, root, wt0, wtNew) : RisingSlices(c, root, wt0, wtNew);
}

float Ksw2FromSum(float sum)
{
    if (sum < 0.0f)
        return 0.0f;
    if (sum <= 50.0f)
        return 1.0f;
    if (sum <= 100.0f)
        return 0.99f;
    // The quadratic gives about 0.985 at 100 and about 0.009 at 830.
    if (sum <= 830.0f)
        return -0.000002f * sum * sum + 0.0005222f * sum + 0.953f;
    return 0.0f;
}

float TargetSalinityAmount(float W, float S, float D, float T, float c, float fc, float sp, float le)
{
    if (!(D > 0.0f))
        return 0.0f; // no depth to leach (drainage off)
    const float theta = W / D;
    const float R = D * T * sp;
    const float F = D * fc;
    // A profile already at or below the target needs no leaching.
    if (S < R)
        return 0.0f;
    // The search starts at the water needed to reach field capacity and steps 5 at a time. Each
    // step mixes x of water EC c into the profile, drains the part beyond field capacity at the
    // mixed salinity times le, and compares the salt left with the target R. The answer is capped
    // at 999.
    float x = static_cast<float>(pf::roundHalfEven(MaxOf(F - W, 0.0f)));
    for (;;) {
        const float B = S + x * c;
        const float L = x - (fc - theta) * D;
        const float C = B / (W + x);
        const float Sx = B - L * C * le;
        if (Sx > R)
            x += 5.0f;
        if (x > 999.0f)
            return 999.0f;
        if (!(Sx > R))
            return x;
    }
}

void RainfallMemory(float rainfall, float* buffer, int days, float& sum)
{
    // Days 0 leaves both the buffer and the sum untouched.
    if (days == 0)
        return;
    sum = 0.0f;
    // The window moves one day: each value shifts one element up, the value from `days` days ago
    // drops out, and today's rainfall lands in element 1.
    for (int i = days; i >= 1; --i) {
        buffer[i] = buffer[i - 1];
        sum += buffer[i];
    }
    buffer[1] = rainfall;
    sum += rainfall;
}

float NumberOfText(std::string_view text)
{
    size_t i = 0;
    // from_chars accepts no leading blanks or '+', so they are skipped here; trailing text is
    // ignored, and "inf" or "nan" give 0.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    double v = 0.0;
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
    (void)end;
    if (ec != std::errc() || !std::isfinite(v))
        return 0.0f;
    return static_cast<float>(v);
}

std::string FixedText(double v, int decimals)
{
    char b[400];
    // to_chars does not use the locale; if it fails, the result is an empty string.
    const auto [end, ec] = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, decimals);
    return ec == std::errc() ? std::string(b, end) : std::string();
}

} // namespace fluvo::model::engine
