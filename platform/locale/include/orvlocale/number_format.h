// Whole numbers for display, in the digit grouping of the user's current
// locale: LC_ALL, then LC_NUMERIC, then LANG, read again at every call, the
// way a user's regional settings apply as soon as they change.
#pragma once

#include "orvcom/types.h"

#include <cstdint>
#include <string>

namespace orv::locale {

// No decimal places; a leading "-" for negative values. 44100 gives "44,100"
// under en_US.UTF-8 and "44.100" under de_DE.UTF-8; the C locale, and a
// locale that is not installed, group nothing.
ORV_API std::u16string FormatGroupedNumber(std::int64_t value);

} // namespace orv::locale
