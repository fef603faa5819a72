#pragma once
// The day formulas of reference evapotranspiration. Every named intermediate is held as a
// 32-bit float, as the methods were tabulated; square roots, powers, logarithms and angles are
// worked in double. Units: temperatures [C], vapour and air pressure [kPa], wind as daily wind
// run [km/day], radiation [MJ m-2 d-1] unless a function says [mm/day], latitude [rad].

#include <cstdint>

namespace fluvo::metcalc {

//! pi as the methods carry it (not the full-precision value) [-].
constexpr float kPi = 3.1415927f;
//! Energy that evaporates one millimetre of water [MJ m-2 per mm].
constexpr double kMjPerMm = 2.45;

namespace ETFUNCS {

//! Saturation vapour pressure at T [kPa].
float SatVapourPressure(float T);
//! T + 273.16 [K].
double ToKelvin(float T);
//! Latent heat of vaporisation [MJ/kg].
float LatentHeat(float T);
//! Air pressure at an altitude z [m] [kPa].
float AtmosphericPressure(float z);
//! Actual vapour pressure from wet and dry bulb [kPa].
double VapourPressureFromWetBulb(float Tw, float Td, float P);
//! Soil heat flux from the change of mean temperature [MJ m-2 d-1].
float SoilHeatFlux(float T, float Tp);
//! Wind u at height zm [m] carried to height zt [m], in the unit of u.
float WindAtHeight(float u, float zm, float zt);
//! Degrees to radians.
float DegToRad(float degrees);
//! Day of the year of a date serial (1 January = 1).
std::int16_t DayOfYear(double date);
//! Solar declination [rad].
float SolarDeclination(int J);
//! Inverse relative distance Earth-Sun [-].
float InverseRelativeDistance(int J);
//! Arc cosine through the arc tangent [rad].
double ArcCos(double x);
//! Sunset hour angle [rad]; finite also in polar day and night.
float SunsetHourAngle(float phi, float delta);

struct Extraterrestrial
{
    float Ra = 0.0f; //!< extraterrestrial radiation [MJ m-2 d-1]
    float N = 0.0f;  //!< day length [h]
};
Extraterrestrial ExtraterrestrialRadiation(int J, float phi);

//! Solar radiation from relative sunshine n/N [MJ m-2 d-1].
float AngstromRadiation(float nN, float Ra, float a, float b);
//! Relative sunshine n/N from solar radiation, limited to 0..1 [-].
float SunshineFraction(float Rs, float Ra, float a, float b);
//! Clear-sky radiation [MJ m-2 d-1].
float ClearSkyRadiation(float a, float b, float Ra);
//! Solar radiation from the temperature range [MJ m-2 d-1].
float RadiationFromTempRange(float Ra, float Tmax, float Tmin);

//! Net radiation with the long-wave term of the grass reference [MJ m-2 d-1]; Rs/Rso enters the
//! cloudiness factor limited to 0.3..1.0.
float NetRadiation(float Rs, float Rso, float ea, float Tmax, float Tmin, float albedo);
//! Net radiation of the modified Penman method [mm/day]; Rs in [MJ m-2 d-1].
float NetRadiationFAO24(float Rs, float nN, float ea, float Tmax, float Tmin);
//! Net radiation of the Penman method [mm/day]; Rs in [MJ m-2 d-1].
float NetRadiationPenman(float Rs, float nN, float ea, float Tmax, float Tmin);

//! Penman-Monteith grass reference [mm/day]; U at 2 m [km/day], Rn less soil heat flux [MJ m-2 d-1].
float PenmanMonteith(float P, float Tmax, float Tmin, float ea, float U, float Rn);
//! Penman-Monteith with the wind carried to 10 m [mm/day].
float PenmanMonteith10m(float P, float Tmax, float Tmin, float ea, float U, float Rn);
//! Modified Penman [mm/day]; Rs and Rn in [mm/day].
float FAOModifiedPenman(float P, float Tmax, float Tmin, float ea, float U, float Rs, float Rn);
//! Penman [mm/day]; Rn in [mm/day].
float Penman(float P, float Tmax, float Tmin, float ea, float U, float Rn);
//! Penman open-water evaporation [mm/day]; Rn in [MJ m-2 d-1].
float PenmanOpenWater(float P, float Tmax, float Tmin, float ea, float U, float Rn);

} // namespace ETFUNCS

namespace READMET {
//! Hargreaves [mm/day] with the station's constants a and b.
float Hargreaves(float Ra, float Tmax, float Tmin, float hargreavesA, float hargreavesB);
} // namespace READMET

} // namespace fluvo::metcalc
