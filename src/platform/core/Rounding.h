#pragma once
// Rounding as the suite's stored numbers expect it: halves go to the even neighbour.

#include <cmath>

namespace fluvo::platform {

//! Nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4).
inline double roundHalfEven(double x)
{
    return std::nearbyint(x); // the default rounding mode is to nearest, ties to even
}

//! Rounds to a number of decimals, halves to even on the scaled value. A value too large to scale
//! has no fraction to round and stays as it is.
inline double roundHalfEven(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    if (!std::isfinite(scaled))
        return x;
    return std::nearbyint(scaled) / scale;
}

//! Rounds to a number of significant digits, halves to even: seven give a value as a
//! single-precision record keeps it (4.82f + 0.30f / 2 is 4.97 there, though a float's sum lands a
//! rounding above 4.97f). Zero and values that are not finite stay as they are.
inline double roundSignificant(double x, int digits)
{
    if (x == 0.0 || !std::isfinite(x))
        return x;
    const double scale = std::pow(10.0, digits - 1 - std::floor(std::log10(std::fabs(x))));
    const double scaled = x * scale;
    if (!std::isfinite(scaled))
        return x;
    return std::nearbyint(scaled) / scale;
}

} // namespace fluvo::platform
