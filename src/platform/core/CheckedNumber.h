#pragma once
// Whole numbers from values read from files and the database. Converting a value that is not
// finite or does not fit the integer is undefined, so such a value is refused, never converted:
// each helper returns nothing unless the value lies within the range that its use allows.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

namespace fluvo::platform {

namespace detail {

template <typename T> bool fits(double r, T lo, T hi)
{
    static_assert(std::is_integral_v<T>);
    if constexpr (sizeof(T) >= 8) {
        // 2^63 is the first double beyond a 64-bit integer; hi itself does not convert exactly.
        constexpr double beyond = 9223372036854775808.0;
        return r >= -beyond && r < beyond && static_cast<T>(r) >= lo && static_cast<T>(r) <= hi;
    } else {
        return r >= static_cast<double>(lo) && r <= static_cast<double>(hi);
    }
}

} // namespace detail

//! value rounded half to even, when the result lies within lo..hi.
template <typename T = int>
std::optional<T> roundedIn(double value, T lo = std::numeric_limits<T>::min(),
                           T hi = std::numeric_limits<T>::max())
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::nearbyint(value);
    if (!detail::fits(r, lo, hi))
        return std::nullopt;
    return static_cast<T>(r);
}

//! value without its fraction (as a cast truncates), when the result lies within lo..hi.
template <typename T = int>
std::optional<T> truncatedIn(double value, T lo = std::numeric_limits<T>::min(),
                             T hi = std::numeric_limits<T>::max())
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double r = std::trunc(value);
    if (!detail::fits(r, lo, hi))
        return std::nullopt;
    return static_cast<T>(r);
}

//! value when it is a whole number within lo..hi.
template <typename T = int>
std::optional<T> wholeIn(double value, T lo = std::numeric_limits<T>::min(),
                         T hi = std::numeric_limits<T>::max())
{
    if (!std::isfinite(value) || std::trunc(value) != value)
        return std::nullopt;
    return truncatedIn<T>(value, lo, hi);
}

//! A finite value within lo..hi.
inline bool finiteIn(double value, double lo, double hi)
{
    return std::isfinite(value) && value >= lo && value <= hi;
}

} // namespace fluvo::platform
