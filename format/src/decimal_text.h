// Whole numbers as plain decimal digits, a leading "-" when negative, the same
// in every locale.
#pragma once

#include "orvcom/types.h"

#include <string>

namespace orv::format {

inline std::u16string DecimalText(LONG value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace orv::format
