// Whole-number arithmetic as the automation run-time does it: a result that
// does not fit its width fails with run-time error 6 (overflow), and a
// fraction becomes a whole number with an exact half going to the even
// neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2). The rounding takes only exact
// steps, so that no floating-point rounding mode a host has set can move it.
#pragma once

#include "orvcom/com_error.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace orv::com {

// The whole number nearest to value, an exact half to the even one; a value
// that is not finite comes back as it is.
inline double RoundHalfEven(double value) {
    // Exact for every finite value: floor is, and so is the difference of a
    // number and its floor, and the sum of a whole number below 2^53 and 1.
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0))
        return below + 1;
    return below;
}

// RoundHalfEven as a LONG; run-time error 6 outside its range.
inline LONG RoundToLong(double value) {
    const double rounded = RoundHalfEven(value);
    if (!(rounded >= std::numeric_limits<LONG>::min() &&
          rounded <= std::numeric_limits<LONG>::max()))
        ThrowRuntimeError(RuntimeError::Overflow);
    return static_cast<LONG>(rounded);
}

inline bool FitsInteger16(LONG value) {
    return value >= std::numeric_limits<SHORT>::min() && value <= std::numeric_limits<SHORT>::max();
}

inline SHORT ToInteger16(LONG value) {
    if (!FitsInteger16(value))
        ThrowRuntimeError(RuntimeError::Overflow);
    return static_cast<SHORT>(value);
}

inline LONG Multiply(LONG a, LONG b) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    if (product < std::numeric_limits<LONG>::min() || product > std::numeric_limits<LONG>::max())
        ThrowRuntimeError(RuntimeError::Overflow);
    return static_cast<LONG>(product);
}

} // namespace orv::com
