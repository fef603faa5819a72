// The day formulas against published worked examples. Source, unless stated: R.G. Allen,
// L.S. Pereira, D. Raes, M. Smith, "Crop evapotranspiration - Guidelines for computing crop
// water requirements", FAO Irrigation and Drainage Paper 56, FAO, Rome, 1998 (cited as FAO-56).
// Each value is held to this program's own formula, closer than the distance between the
// formula and the publication, so that a changed constant shows; the comment gives the printed
// value and why the two differ.

#include "metcalc/core/EtFunctions.h"

#include "platform/core/DateSerial.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fluvo::metcalc;
using namespace fluvo::metcalc::ETFUNCS;

namespace {

float latitude(float degrees, float minutes = 0.0f)
{
    return DegToRad(degrees + minutes / 60.0f);
}

} // namespace

// FAO-56 Table 2.3 and Example 3 print e0(0) = 0.611, e0(15) = 1.705, e0(20) = 2.338 and
// e0(24.5) = 3.075 kPa from 0.6108 exp(17.27 T / (T + 237.3)); this program's form
// exp((16.78 T - 116.9) / (T + 237.3)) runs up to 0.1 % above it.
TEST(MetcalcFormulas, SaturationVapourPressureAgainstFao56Table)
{
    struct Case
    {
        float T, ours;
    } cases[] = {{0.0f, 0.61102f}, {15.0f, 1.70623f}, {20.0f, 2.33960f}, {24.5f, 3.07651f}};
    for (const auto& c : cases)
        EXPECT_NEAR(SatVapourPressure(c.T), c.ours, 0.00005f) << c.T;
}

// FAO-56 Example 2 prints P = 81.8 kPa at 1800 m, and Example 18 100.1 kPa at 100 m, from
// 101.3 ((293 - 0.0065 z) / 293)^5.26; this program takes 293.16 K and the exponent
// 9.8 / 1.8655 = 5.2533, which gives 81.79 and 100.13.
TEST(MetcalcFormulas, AtmosphericPressureAgainstFao56Examples2And18)
{
    EXPECT_NEAR(AtmosphericPressure(1800.0f), 81.788f, 0.005f);
    EXPECT_NEAR(AtmosphericPressure(100.0f), 100.126f, 0.005f);
    EXPECT_NEAR(AtmosphericPressure(0.0f), 101.3f, 0.0001f);
}

// FAO-56 Examples 8 and 9, 20 deg S on 3 September (J = 246), print dr = 0.985,
// delta = 0.120 rad, ws = 1.527 rad, Ra = 32.2 MJ m-2 d-1 and N = 11.7 h: the same formulas,
// rounded in print.
TEST(MetcalcFormulas, ExtraterrestrialRadiationAgainstFao56Examples8And9)
{
    const float phi = latitude(-20.0f);
    EXPECT_NEAR(InverseRelativeDistance(246), 0.98483f, 0.00005f);
    EXPECT_NEAR(SolarDeclination(246), 0.11974f, 0.00005f);
    EXPECT_NEAR(SunsetHourAngle(phi, SolarDeclination(246)), 1.52699f, 0.00005f);
    const auto e = ExtraterrestrialRadiation(246, phi);
    EXPECT_NEAR(e.Ra, 32.200f, 0.005f);
    EXPECT_NEAR(e.N, 11.665f, 0.005f);
}

// FAO-56 Example 10, Rio de Janeiro (22 deg 54' S) on 15 May (J = 135) with n = 7.1 h, prints
// Ra = 25.1, N = 10.9 h and Rs = (0.25 + 0.50 n/N) Ra = 14.5 MJ m-2 d-1: rounded in print.
TEST(MetcalcFormulas, SolarRadiationFromSunshineAgainstFao56Example10)
{
    const auto e = ExtraterrestrialRadiation(135, latitude(-22.0f, -54.0f));
    EXPECT_NEAR(e.Ra, 25.110f, 0.005f);
    EXPECT_NEAR(e.N, 10.894f, 0.005f);
    EXPECT_NEAR(AngstromRadiation(7.1f / e.N, e.Ra, 0.25f, 0.5f), 14.460f, 0.005f);
}

// FAO-56 Example 11 (Tmax 25.1, Tmin 19.1 C, ea 2.1 kPa, Rs 14.5, Rso 18.8 MJ m-2 d-1) prints
// Rnl = 3.5 and Rn = 7.7 MJ m-2 d-1; the 7.7 is worked from rounded terms (11.2 - 3.5), the
// unrounded 11.165 - 3.534 is 7.631. Its Stefan-Boltzmann term takes K = C + 273.16 here and
// 273.15 there, a difference below 0.001.
// FAO-56 Example 18 (Uccle, 6 July: Rs 22.07, Rso 30.90, ea 1.409, Tmax 21.5, Tmin 12.3) prints
// Rns = 17.00, Rnl = 3.71 and Rn = 13.28 MJ m-2 d-1.
TEST(MetcalcFormulas, NetRadiationAgainstFao56Examples11And18)
{
    const float Rn11 = NetRadiation(14.5f, 18.8f, 2.1f, 25.1f, 19.1f, 0.23f);
    EXPECT_NEAR(0.77f * 14.5f - Rn11, 3.534f, 0.005f);
    EXPECT_NEAR(Rn11, 7.631f, 0.005f);
    EXPECT_NEAR(NetRadiation(22.07f, 30.90f, 1.409f, 21.5f, 12.3f, 0.23f), 13.283f, 0.005f);
}

// The relative shortwave radiation enters the long-wave term limited to 0.3..1.0. A dull day at
// De Bilt, 26 November 2019 (KNMI: Tmax 11.5, Tmin 7.1 C, RH 92 %, global radiation 107 J/cm2
// = 1.07 MJ m-2): at 52.1 deg N on day 330 Ra = 7.486 and Rso = 0.75 Ra = 5.61 MJ m-2 d-1;
// ea = 0.92 (e0(11.5) + e0(7.1)) / 2 = 0.92 (1.3576 + 1.0092) / 2 = 1.089 kPa. Worked by hand:
//   sigma (TmaxK^4 + TminK^4) / 2 = 31.2211; 0.34 - 0.14 sqrt(1.089) = 0.19390;
//   Rs/Rso = 0.1907, held at 0.3: 1.35 x 0.3 - 0.35 = 0.055 (unheld -0.0925);
//   Rnl = 31.2211 x 0.19390 x 0.055 = 0.3330; Rn = 0.77 x 1.07 - 0.3330 = 0.4909.
// Unheld, Rnl would be -0.560 and Rn 1.384: the long-wave term would warm the surface.
// A bright day above the clear-sky radiation (the Example 18 day with Rs 32.0 > Rso 30.90) is
// held at 1.0: Rnl = 6.0418, Rn = 24.64 - 6.0418 = 18.598 (unheld 18.308).
TEST(MetcalcFormulas, NetRadiationHoldsRelativeShortwaveRadiation)
{
    EXPECT_NEAR(NetRadiation(1.07f, 5.61f, 1.089f, 11.5f, 7.1f, 0.23f), 0.4909f, 0.0005f);
    EXPECT_NEAR(NetRadiation(32.0f, 30.90f, 1.409f, 21.5f, 12.3f, 0.23f), 18.598f, 0.0005f);
}

// FAO-56 Example 18, daily ETo at Uccle (50 deg 48' N, 100 m) on 6 July: Tmax 21.5, Tmin 12.3 C,
// ea 1.409 kPa, u2 2.078 m/s, Rn 13.28 MJ m-2 d-1, G 0, P 100.1 kPa. The publication prints
// ETo = 3.9 mm/day from the FAO-56 form 0.408 Delta Rn + gamma 900/(T + 273) u2 (es - ea) over
// Delta + gamma (1 + 0.34 u2); this program works the full resistance form (air density from the
// virtual temperature, latent heat varying with T, aerodynamic resistance from the log profile
// over grass), which gives 3.935. The publication also prints J = 187, Ra = 41.09 MJ m-2 d-1 and
// N = 16.1 h; this program's declination amplitude 0.4093 (FAO-56: 0.409) gives Ra = 41.11.
TEST(MetcalcFormulas, PenmanMonteithAgainstFao56Example18)
{
    const double date = fluvo::platform::serialFromYmd(2023, 7, 6);
    EXPECT_EQ(DayOfYear(date), 187);
    const auto e = ExtraterrestrialRadiation(187, latitude(50.0f, 48.0f));
    EXPECT_NEAR(e.Ra, 41.112f, 0.005f);
    EXPECT_NEAR(e.N, 16.108f, 0.005f);
    const float u2 = 2.078f * 86.4f; // [km/day]
    EXPECT_NEAR(PenmanMonteith(100.1f, 21.5f, 12.3f, 1.409f, u2, 13.28f), 3.935f, 0.01f);
}

// A wind measured at 10 m is carried to 2 m by ln(1.92 / 0.01476) / ln(9.92 / 0.01476) = 0.74775;
// FAO-56 Eq. 47 (4.87 / ln(67.8 z - 5.42)) prints 0.748 for 10 m.
TEST(MetcalcFormulas, WindProfile)
{
    EXPECT_FLOAT_EQ(WindAtHeight(3.2f, 2.0f, 2.0f), 3.2f);
    EXPECT_NEAR(WindAtHeight(1.0f, 10.0f, 2.0f), 0.74775f, 0.00005f);
}

// Hargreaves and Samani (1985), as FAO-56 Eq. 52: ETo = 0.0023 (T + 17.8) sqrt(Tmax - Tmin) Ra,
// Ra as evaporation equivalent. Worked by hand with the Ra of FAO-56 Example 8 (32.2 MJ m-2 d-1)
// and Tmax 30, Tmin 15: lambda = 2.501 - 0.002361 x 22.5 = 2.44788;
// 0.0023 x 40.3 x sqrt(15) x 32.2 / 2.44788 = 4.722 mm/day.
TEST(MetcalcFormulas, HargreavesWorkedByHand)
{
    EXPECT_NEAR(READMET::Hargreaves(32.2f, 30.0f, 15.0f, 0.0023f, 0.0f), 4.722f, 0.0005f);
    // The range enters by its absolute value, and b is added at the end.
    EXPECT_FLOAT_EQ(READMET::Hargreaves(32.2f, 15.0f, 30.0f, 0.0023f, 0.0f),
                    READMET::Hargreaves(32.2f, 30.0f, 15.0f, 0.0023f, 0.0f));
    EXPECT_NEAR(READMET::Hargreaves(32.2f, 30.0f, 15.0f, 0.0023f, 0.5f), 5.222f, 0.0005f);
}

// Edge behaviour of the sun geometry and the helpers.
TEST(MetcalcFormulas, SunGeometryEdges)
{
    // At the equator the arc cosine of 0 is taken at 1e-9: 12 hours of day every day.
    for (int J : {1, 172, 355})
        EXPECT_NEAR(ExtraterrestrialRadiation(J, 0.0f).N, 12.0f, 1e-4f) << J;
    // Polar night and day at 80 deg N: finite, near 0 and 24 hours.
    const auto winter = ExtraterrestrialRadiation(355, latitude(80.0f));
    const auto summer = ExtraterrestrialRadiation(172, latitude(80.0f));
    EXPECT_TRUE(std::isfinite(winter.Ra) && std::isfinite(summer.Ra));
    EXPECT_LT(winter.N, 0.1f);
    EXPECT_GT(summer.N, 23.9f);
    // Relative sunshine is held to 0..1.
    EXPECT_FLOAT_EQ(SunshineFraction(5.0f, 40.0f, 0.25f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(SunshineFraction(35.0f, 40.0f, 0.25f, 0.5f), 1.0f);
    EXPECT_NEAR(SunshineFraction(20.0f, 40.0f, 0.25f, 0.5f), 0.5f, 1e-6f);
    // Day of the year: 1 January is 1, 31 December 365 or 366, a time of day does not count.
    EXPECT_EQ(DayOfYear(fluvo::platform::serialFromYmd(2023, 1, 1)), 1);
    EXPECT_EQ(DayOfYear(fluvo::platform::serialFromYmd(2023, 12, 31)), 365);
    EXPECT_EQ(DayOfYear(fluvo::platform::serialFromYmd(2024, 12, 31) + 0.75), 366);
}

// Penman-Monteith without wind falls back to 0.0001 m/s: almost the radiation term alone.
TEST(MetcalcFormulas, PenmanMonteithWithoutWindIsRadiationTerm)
{
    const float calm = PenmanMonteith(100.1f, 21.5f, 12.3f, 1.409f, 0.0f, 13.28f);
    const float T = 16.9f;
    const float lambda = 2.501f - 0.002361f * T;
    const float es = (SatVapourPressure(21.5f) + SatVapourPressure(12.3f)) / 2.0f;
    const float Delta = 4098.0f * es / ((T + 237.3f) * (T + 237.3f));
    const float gamma = 0.001f * 1.013f * 100.1f / (0.622f * lambda);
    EXPECT_NEAR(calm, Delta / (Delta + gamma) * 13.28f / lambda, 0.01f);
}

// The older methods and the helpers that only they use, worked by hand (in double precision,
// step by step as each formula is written) for the FAO-56 Example 18 day: Tmax 21.5, Tmin 12.3 C,
// ea 1.409 kPa, U = 2.078 m/s = 179.54 km/day, P 100.1 kPa, Rs 22.07 MJ m-2 d-1, n/N = 9.25 / 16.1,
// Rso 30.90. Penman-Monteith gives 3.9 mm/day on this day (FAO-56); the FAO-24 method of
// Doorenbos and Pruitt (1977) is known to run 10-35 % above it in cool windy weather.
TEST(MetcalcFormulas, OlderMethodsWorkedByHandOnTheExample18Day)
{
    const float U = 2.078f * 86.4f;
    const float nN = 9.25f / 16.1f;
    struct Case
    {
        const char* what;
        float got, expected;
    } cases[] = {
        // Rns = 0.75 x 22.07 / 2.45 = 6.756; Rnl = 8.7274e-12 (7.7273 - sqrt 14.09)(9 n/N + 1) 290.06^4
        // = 1.515
        {"NetRadiationFAO24", NetRadiationFAO24(22.07f, nN, 1.409f, 21.5f, 12.3f), 5.2413f},
        // L = 587.76 cal/g; Rs = 8.969 mm/day; Rns = 6.727; Rnl = 2.060
        {"NetRadiationPenman", NetRadiationPenman(22.07f, nN, 1.409f, 21.5f, 12.3f), 4.6668f},
        // RHmax = 98, W = 0.6413, c = 1.1137, f(u) = 0.7548, ea - ed = 19.23 - 14.09 mbar
        {"FAOModifiedPenman", FAOModifiedPenman(100.1f, 21.5f, 12.3f, 1.409f, U, 22.07f / 2.45f, 5.2413f),
         5.3153f},
        // Delta / gamma = 1.7876, f(u) = 0.5554, Ea = 2.856 mm/day
        {"Penman", Penman(100.1f, 21.5f, 12.3f, 1.409f, U, 4.6668f), 4.0395f},
        // Rn with albedo 0.05 = 17.2555 MJ m-2 d-1
        {"NetRadiation 0.05", NetRadiation(22.07f, 30.90f, 1.409f, 21.5f, 12.3f, 0.05f), 17.2555f},
        {"PenmanOpenWater", PenmanOpenWater(100.1f, 21.5f, 12.3f, 1.409f, U, 17.2555f), 5.3181f},
        // u10 = 3.2096 m/s, z0 = 0.0738 m, ra = 41.79 s/m
        {"PenmanMonteith10m", PenmanMonteith10m(100.1f, 21.5f, 12.3f, 1.409f, U, 13.28f), 4.4545f},
        // 0.151 x 41.09 x sqrt(9.2) - 0.339
        {"RadiationFromTempRange", RadiationFromTempRange(41.09f, 21.5f, 12.3f), 18.4805f},
        // e0(15) - 0.0008 (20 - 15) 100
        {"VapourPressureFromWetBulb", static_cast<float>(VapourPressureFromWetBulb(15.0f, 20.0f, 100.0f)),
         1.3062f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.got, c.expected, 0.001f) << c.what;
}
