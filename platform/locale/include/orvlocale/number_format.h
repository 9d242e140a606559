// Numbers and the locale. Whole numbers for display, in the digit grouping of
// the user's current locale, read again at every call, the way a user's
// regional settings apply as soon as they change: on Linux the locale that
// LC_ALL, then LC_NUMERIC, then LANG names; on Windows the user's regional
// settings. Decimal numbers in the C form, read the same whatever locale the
// host process has chosen.
#pragma once

#include "orvcom/types.h"

#include <cstdint>
#include <string>

namespace orv::locale {

// No decimal places. 44100 gives "44,100" under en_US.UTF-8 and "44.100"
// under de_DE.UTF-8; the C locale, and a locale that is not installed, group
// nothing. A negative value has a leading "-" on Linux, and on Windows the
// user's negative form and sign ("(8,000)", "~8,000").
ORV_API std::u16string FormatGroupedNumber(std::int64_t value);

// strtod's reading of text in the C locale: the value of the longest prefix
// that forms a number, HUGE_VAL with its sign when it is too large.
ORV_API double ReadCDecimal(const std::string& text);

} // namespace orv::locale
