#pragma once
// Rounding as the suite's stored numbers expect it: halves go to the even neighbour.

#include <cmath>

namespace fluvo::platform {

//! Nearest whole number, halves to even (2.5 -> 2, 3.5 -> 4).
inline double roundHalfEven(double x)
{
    return std::nearbyint(x); // the default rounding mode is to nearest, ties to even
}

//! Rounds to a number of decimals, halves to even on the scaled value.
inline double roundHalfEven(double x, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(x * scale) / scale;
}

} // namespace fluvo::platform
