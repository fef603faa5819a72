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

} // namespace fluvo::platform
