// Whole-number arithmetic as the automation run-time does it: a result that
// does not fit its width fails with run-time error 6 (overflow), and a
// fraction becomes a whole number with an exact half going to the even
// neighbour.
#pragma once

#include "orvcom/com_error.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace orv::format {

inline bool FitsInteger16(LONG value) {
    return value >= std::numeric_limits<SHORT>::min() && value <= std::numeric_limits<SHORT>::max();
}

inline SHORT ToInteger16(LONG value) {
    if (!FitsInteger16(value))
        com::ThrowRuntimeError(com::RuntimeError::Overflow);
    return static_cast<SHORT>(value);
}

inline LONG Multiply(LONG a, LONG b) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    if (product < std::numeric_limits<LONG>::min() || product > std::numeric_limits<LONG>::max())
        com::ThrowRuntimeError(com::RuntimeError::Overflow);
    return static_cast<LONG>(product);
}

inline LONG RoundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    double rounded = fraction < 0.5 ? below : below + 1;
    if (fraction == 0.5 && std::fmod(below, 2) == 0)
        rounded = below;
    if (!(rounded >= std::numeric_limits<LONG>::min() &&
          rounded <= std::numeric_limits<LONG>::max()))
        com::ThrowRuntimeError(com::RuntimeError::Overflow);
    return static_cast<LONG>(rounded);
}

} // namespace orv::format
