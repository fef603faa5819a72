#pragma once
// Record properties keep typed fields; a value written to one is converted as a typed
// assignment converts it: real values to single precision, whole-number fields rounded half to
// even, and a value beyond the field's range refused (the field keeps its old value).

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace fluvo::model {

//! Rounds half to even into a 16-bit field; throws std::overflow_error when it does not fit.
inline std::int16_t toInt16Field(double value)
{
    const double r = std::nearbyint(value);
    if (!(r >= std::numeric_limits<std::int16_t>::min() && r <= std::numeric_limits<std::int16_t>::max()))
        throw std::overflow_error("Overflow");
    return static_cast<std::int16_t>(r);
}

//! Rounds half to even into a 32-bit field; throws std::overflow_error when it does not fit.
inline std::int32_t toInt32Field(double value)
{
    const double r = std::nearbyint(value);
    if (!(r >= std::numeric_limits<std::int32_t>::min() && r <= std::numeric_limits<std::int32_t>::max()))
        throw std::overflow_error("Overflow");
    return static_cast<std::int32_t>(r);
}

//! Converts to single precision; a finite value beyond the single range is refused.
inline float toSingleField(double value)
{
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        throw std::overflow_error("Overflow");
    return static_cast<float>(value);
}

} // namespace fluvo::model
