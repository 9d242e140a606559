// Decimal numbers in the C form, read the same whatever locale the host
// process has chosen.
#pragma once

#include "orvcom/types.h"

#include <string>

namespace orv::locale {

// strtod's reading of text in the C locale: the value of the longest prefix
// that forms a number, HUGE_VAL with its sign when it is too large.
ORV_API double ReadCDecimal(const std::string& text);

} // namespace orv::locale
