/*
 * Implements the day formulas of reference evapotranspiration declared in the header. It covers
 * the air and vapour helpers, the astronomy of a day, radiation estimates, and the ETo methods
 * themselves. The astronomy runs DayOfYear to ExtraterrestrialRadiation, which combines
 * InverseRelativeDistance, SolarDeclination and SunsetHourAngle. Its Ra then feeds the sunshine,
 * clear-sky, temperature-range and Hargreaves estimates. The two Penman-Monteith forms differ only
 * in wind height and aerodynamic resistance, and share one private sum. No function keeps state;
 * each result depends on its arguments alone.
 */
#include "EtFunctions.h"

#include "platform/core/DateSerial.h"

#include <algorithm>
#include <cmath>

namespace fluvo::metcalc {

namespace ETFUNCS {

float SatVapourPressure(float T)
{
    // Exponential fit in kPa: T = 20 gives exp(218.7 / 257.3) ≈ 2.34 kPa, and T = 0 about 0.611
    // kPa.
    return static_cast<float>(std::exp((16.78 * T - 116.9) / (T + 237.3)));
}

double ToKelvin(float T)
{
    return static_cast<double>(T) + 273.16;
}

float LatentHeat(float T)
{
    return static_cast<float>(2.501 - 0.002361 * T);
}

float AtmosphericPressure(float z)
{
    // Gives 101.3 kPa at sea level, falling with a 0.0065 K/m lapse from 293.16 K: z = 1000 gives
    // about 90.0 kPa.
    return static_cast<float>(101.3 * std::pow((293.16 - 0.0065 * z) / 293.16, 9.8 / 1.8655));
}

double VapourPressureFromWetBulb(float Tw, float Td, float P)
{
    // Saturation pressure at the wet bulb, less 0.0008 per kelvin of wet-bulb depression times the
    // air pressure.
    return static_cast<double>(SatVapourPressure(Tw)) - 0.0008 * (static_cast<double>(Td) - Tw) * P;
}

float SoilHeatFlux(float T, float Tp)
{
    return static_cast<float>(0.38 * (static_cast<double>(T) - Tp));
}

float WindAtHeight(float u, float zm, float zt)
{
    // Logarithmic profile on the height less 0.08 m over 0.01476 m, so both heights must exceed
    // 0.08 m; carrying 2 m to 10 m multiplies by 6.510 / 4.868 ≈ 1.337.
    return static_cast<float>(u * std::log((zt - 0.08) / 0.01476) / std::log((zm - 0.08) / 0.01476));
}

float DegToRad(float degrees)
{
    return degrees * 2.0f * kPi / 360.0f;
}

std::int16_t DayOfYear(double date)
{
    const int day = static_cast<int>(std::floor(date));
    const int year = platform::yearOf(day);
    // One day before 1 January, so that 1 January counts 1; the final floor drops any time-of-day
    // fraction of the date.
    const int lastOfPreviousYear = platform::serialFromYmd(year, 1, 1) - 1;
    return static_cast<std::int16_t>(std::floor(date - lastOfPreviousYear));
}

float SolarDeclination(int J)
{
    // J = 172 puts the sine argument at about π/2, giving the largest declination, 0.4093 rad.
    return static_cast<float>(0.4093 * std::sin(2.0 * kPi * J / 365.0 - 1.39));
}

float InverseRelativeDistance(int J)
{
    // About 1.033 near J = 0 and 0.967 half a year later.
    return static_cast<float>(1.0 + 0.033 * std::cos(2.0 * kPi * J / 365.0));
}

double ArcCos(double x)
{
    // Keeps the division below finite; the result is then about π/2, as the arc cosine of 0 is.
    if (x == 0.0)
        x = 1e-9;
    const double a = std::atan(std::sqrt(1.0 - x * x) / x);
    // The arc tangent lies in -π/2..π/2, so a negative x is moved by π: x = -0.5 gives -1.0472 + π
    // = 2.0944. For |x| above 1 the square root has no real value.
    return x >= 0.0 ? a : a + kPi;
}

float SunsetHourAngle(float phi, float delta)
{
    // This is the cosine of the sunset hour angle.
    const double tanProduct = -std::tan(static_cast<double>(phi)) * std::tan(static_cast<double>(delta));
    // Below 0.96 rad latitude, |tan phi tan delta| stays under 1 for declinations up to 0.4093 rad
    // (1.428 × 0.434 ≈ 0.62), so the arc cosine stays in its domain.
    if (std::fabs(phi) < 0.96f)
        return static_cast<float>(ArcCos(tanProduct));
    // Near the poles the arc cosine leaves its domain in polar day and night; this form stays finite.
    float X = static_cast<float>(1.0 - tanProduct * tanProduct);
    // X is the squared sine of the hour angle; at |cos| of 1 or more it is held at 0.0001, so cos
    // = 1 gives π/2 - atan(100) ≈ 0.01 rad instead of a division by zero.
    if (X <= 0.0f)
        X = 0.0001f;
    return static_cast<float>(kPi / 2.0 - std::atan(tanProduct / std::sqrt(static_cast<double>(X))));
}

Extraterrestrial ExtraterrestrialRadiation(int J, float phi)
{
    const float dr = InverseRelativeDistance(J);
    const float delta = SolarDeclination(J);
    const float ws = SunsetHourAngle(phi, delta);
    Extraterrestrial out;
    out.Ra = static_cast<float>(
        118.1088 / kPi * dr *
        (ws * std::sin(phi) * std::sin(delta) + std::cos(phi) * std::cos(delta) * std::sin(ws)));
    // Day length from the hour angle: ws = π/2 gives 12 h.
    out.N = static_cast<float>(24.0 / kPi * ws);
    return out;
}

float AngstromRadiation(float nN, float Ra, float a, float b)
{
    return (a + b * nN) * Ra;
}

float SunshineFraction(float Rs, float Ra, float a, float b)
{
    // Inverts AngstromRadiation: Rs = 10, Ra = 30, a = 0.25, b = 0.5 give (0.333 - 0.25) / 0.5 ≈
    // 0.167.
    float nN = (Rs / Ra - a) / b;
    if (nN < 0.0f)
        nN = 0.0f;
    if (nN > 1.0f)
        nN = 1.0f;
    return nN;
}

float ClearSkyRadiation(float a, float b, float Ra)
{
    // Angstrom radiation at full sunshine, n/N = 1.
    return (a + b) * Ra;
}

float RadiationFromTempRange(float Ra, float Tmax, float Tmin)
{
    // The absolute value keeps a swapped Tmax and Tmin from rooting a negative: Ra = 30 with a
    // range of 9 gives 0.151 × 30 × 3 - 0.339 ≈ 13.25.
    return static_cast<float>(0.151 * Ra * std::sqrt(std::fabs(static_cast<double>(Tmax) - Tmin)) - 0.339);
}

float NetRadiation(float Rs, float Rso, float ea, float Tmax, float Tmin, float albedo)
{
    // Mean of the fourth powers of both Kelvin temperatures, not the fourth power of their mean.
    const double k4 = (std::pow(ToKelvin(Tmax), 4) + std::pow(ToKelvin(Tmin), 4)) / 2.0;
    // The relative shortwave radiation Rs/Rso is held to 0.3..1.0, as the standardized reference-ET
    // equations hold it: below 0.26 the cloudiness factor would turn negative and the long-wave
    // term warm the surface on dull days (one day in five of the De Bilt record, nearly all in winter).
    const double relative = std::clamp(static_cast<double>(Rs) / Rso, 0.3, 1.0);
    // 4.903e-9 is the Stefan-Boltzmann constant per day; the cloudiness factor runs from 0.055 at
    // Rs/Rso = 0.3 to 1.0 at 1.0.
    const float Rnl = static_cast<float>(4.903e-9 * k4 * (0.34 - 0.14 * std::sqrt(static_cast<double>(ea))) *
                                         (1.35 * relative - 0.35));
    return (1.0f - albedo) * Rs - Rnl;
}

float NetRadiationFAO24(float Rs, float nN, float ea, float Tmax, float Tmin)
{
    const float ed = 10.0f * ea;
    // Three quarters of Rs, turned into mm/day at 2.45 MJ per mm; the factor 10 above takes ea
    // from kPa to mbar.
    const float Rns = static_cast<float>(0.75 * Rs / kMjPerMm);
    const float T = (Tmax + Tmin) / 2.0f;
    const float Rnl = static_cast<float>(8.7274e-12 * (7.7273 - std::sqrt(static_cast<double>(ed))) *
                                         (9.0 * nN + 1.0) * std::pow(T + 273.16, 4));
    return Rns - Rnl;
}

float NetRadiationPenman(float Rs, float nN, float ea, float Tmax, float Tmin)
{
    const float T = (Tmax + Tmin) / 2.0f;
    const float L = static_cast<float>(597.31 - 0.565 * T);
    // MJ m-2 goes through cal cm-2 (100 / 4.1868) and L [cal/g] to mm: Rs = 20 at T = 20 (L =
    // 586.0) gives about 8.15 mm, close to 20 / 2.45.
    const float RsMm = static_cast<float>(Rs * 100.0 / (4.1868 * L) * 10.0);
    const float Rns = 0.75f * RsMm;
    const float ed = 10.0f * ea;
    const float Rnl = static_cast<float>(1.9885e-9 * std::pow(T + 273.16, 4) *
                                         (0.47 - 0.075 * std::sqrt(0.75 * ed)) * (0.17 + 0.83 * nN));
    return Rns - Rnl;
}

namespace {

//! The shared part of both Penman-Monteith forms once lambda, Delta, gamma* and ra are known.
float penmanMonteithSum(float P, float T, float lambda, float es, float ea, float Delta, float gammaStar,
                        float ra, float Rn)
{
    // Virtual temperature [K], then air density with 287 J kg-1 K-1: P = 101.3 and Tv = 293 give
    // about 1.205 kg m-3.
    const float Tv = static_cast<float>((T + 273.16) / (1.0 - 0.378 * ea / P));
    const float rho = static_cast<float>(P / (Tv * 287.0 / 1000.0));
    const float radiation =
        static_cast<float>(static_cast<double>(Delta) / (Delta + gammaStar) * Rn / lambda);
    // 86.4 turns per-second terms into per-day, and 1.013 is the specific heat of air [kJ kg-1
    // K-1]; the term comes out in mm/day like the radiation term.
    const float aerodynamic = static_cast<float>((86.4 / lambda) / (Delta + gammaStar) * rho * 1.013 / ra *
                                                 (static_cast<double>(es) - ea));
    return radiation + aerodynamic;
}

} // namespace

float PenmanMonteith(float P, float Tmax, float Tmin, float ea, float U, float Rn)
{
    const float T = (Tmax + Tmin) / 2.0f;
    const float lambda = static_cast<float>(2.501 - 0.002361 * T);
    const float es = (SatVapourPressure(Tmax) + SatVapourPressure(Tmin)) / 2.0f;
    const float Delta = static_cast<float>(4098.0 * es / std::pow(T + 237.3, 2));
    // Converts km/day to m/s (172.8 km/day is 2 m/s); a zero or negative wind becomes 0.0001 m/s
    // so that ra stays finite.
    const float u = U > 0.0f ? static_cast<float>(U * 1000.0 / 86400.0) : 0.0001f;
    // Aerodynamic resistance [s/m]: u = 2 m/s gives 6.632 × 4.868 / (0.1681 × 2) ≈ 96 s/m.
    const float ra =
        static_cast<float>(std::log(1.12 / 0.001476) * std::log(1.92 / 0.01476) / (0.41 * 0.41 * u));
    const float gamma = static_cast<float>(0.001 * 1.013 * P / (0.622 * lambda));
    // With ra = 96 the factor is 1 + 69.44 / 96 ≈ 1.72.
    const float gammaStar = static_cast<float>(gamma * (1.0 + 69.444444 / ra));
    return penmanMonteithSum(P, T, lambda, es, ea, Delta, gammaStar, ra, Rn);
}

float PenmanMonteith10m(float P, float Tmax, float Tmin, float ea, float U, float Rn)
{
    const float T = (Tmax + Tmin) / 2.0f;
    const float lambda = LatentHeat(T);
    const float es = (SatVapourPressure(Tmax) + SatVapourPressure(Tmin)) / 2.0f;
    const float Delta = static_cast<float>(4098.0 * es / std::pow(T + 237.3, 2));
    const float u = U > 0.0f ? static_cast<float>(U * 1000.0 / 86400.0) : 0.0001f;
    // The 2 m wind carried to 10 m (about 1.337 times), used with roughness 0.0738 m in the
    // resistance below.
    const float u10 = WindAtHeight(u, 2.0f, 10.0f);
    const float z0 = 0.369f * 0.2f;
    const float ra = static_cast<float>(std::pow(std::log(7.9 / z0), 2) / (0.41 * 0.41 * u10));
    const float gamma = static_cast<float>(0.001 * 1.013 * P / (0.622 * lambda));
    const float gammaStar = static_cast<float>(gamma * (1.0 + 57.142857 / ra));
    return penmanMonteithSum(P, T, lambda, es, ea, Delta, gammaStar, ra, Rn);
}

float FAOModifiedPenman(float P, float Tmax, float Tmin, float ea, float U, float Rs, float Rn)
{
    const float T = (Tmax + Tmin) / 2.0f;
    const float eas = 10.0f * SatVapourPressure(T);
    const float ed = 10.0f * ea;
    // Humidity at Tmin in whole percent, rounded to nearest and capped at 100 when ed exceeds
    // saturation at Tmin.
    float RHmax = static_cast<float>(std::floor(100.0 * ed / (10.0 * SatVapourPressure(Tmin)) + 0.5));
    if (RHmax > 100.0f)
        RHmax = 100.0f;
    const float fu = static_cast<float>(0.27 * (1.0 + U / 100.0));
    const float gamma = static_cast<float>(0.0006595 * 10.0 * P);
    const float TK = static_cast<float>(T + 273.16);
    const float Delta = static_cast<float>((6790.0 / TK - 5.028) * eas / TK);
    const float W = Delta / (gamma + Delta);
    const float Ud = static_cast<float>(U / 1.5 / 43.2);
    const float c =
        static_cast<float>(0.6817 + 0.0027864 * RHmax + 0.0181768 * Rs - 0.0682501 * Ud + 0.0253028 +
                           2.0 * 0.0097297 * Ud + 4.3025e-5 * RHmax * Rs * Ud - 2.0 * 9.2118e-8 * RHmax * Rs);
    // c × (W Rn + (1 - W) f(u) (eas - ed)), with both pressures in mbar.
    return static_cast<float>(
        c * (static_cast<double>(W) * Rn + (1.0 - W) * fu * (static_cast<double>(eas) - ed)));
}

float Penman(float P, float Tmax, float Tmin, float ea, float U, float Rn)
{
    const float T = (Tmax + Tmin) / 2.0f;
    const float TK = static_cast<float>(T + 273.16);
    const float L = static_cast<float>(597.31 - 0.565 * T);
    // The wind function fu takes miles per day.
    const float Um = static_cast<float>(U / 1.609334);
    const float fu = static_cast<float>(0.26252156 * (1.0 + 0.01 * Um));
    const float ed = 10.0f * ea;
    const float eas = 10.0f * SatVapourPressure(T);
    const float Ea = (eas - ed) * fu;
    const float Delta = static_cast<float>((6790.0 / TK - 5.028) * eas / TK);
    const float gamma = static_cast<float>(P * 0.24 * 10.0 / 0.62196 / L);
    // Combination form (Delta/gamma Rn + Ea) / (Delta/gamma + 1), with Rn already in mm/day.
    return static_cast<float>((static_cast<double>(Delta) / gamma * Rn + Ea) /
                              (static_cast<double>(Delta) / gamma + 1.0));
}

float PenmanOpenWater(float P, float Tmax, float Tmin, float ea, float U, float Rn)
{
    const float T = (Tmax + Tmin) / 2.0f;
    const float lambda = static_cast<float>(2.501 - 0.002361 * T);
    const float es = SatVapourPressure(T);
    const float Delta = static_cast<float>(4098.0 * es / std::pow(T + 237.3, 2));
    const float gamma = static_cast<float>(0.001 * 1.013 * P / (0.622 * lambda));
    // Converts km to miles; 7.500638 below turns the kPa deficit into mmHg.
    const float Um = static_cast<float>(U * 0.621375);
    const float Ea =
        static_cast<float>(0.35 * (0.5 + Um / 100.0) * 7.500638 * (static_cast<double>(es) - ea));
    return static_cast<float>((static_cast<double>(Delta) / gamma * Rn / lambda + Ea) /
                              (static_cast<double>(Delta) / gamma + 1.0));
}

} // namespace ETFUNCS

namespace READMET {

float Hargreaves(float Ra, float Tmax, float Tmin, float hargreavesA, float hargreavesB)
{
    const float T = (Tmax + Tmin) / 2.0f;
    const float lambda = ETFUNCS::LatentHeat(T);
    // Ra / lambda turns radiation into mm: a = 0.0023, b = 0, T = 20, range 10, Ra = 30 give
    // 0.0023 × 37.8 × 3.162 × 30 / 2.454 ≈ 3.36 mm/day.
    return static_cast<float>(hargreavesA * (T + 17.8) *
                                  std::sqrt(std::fabs(static_cast<double>(Tmax) - Tmin)) * Ra / lambda +
                              hargreavesB);
}

} // namespace READMET

} // namespace fluvo::metcalc
