// How a value text of the serialisation becomes a whole number: the leading
// number of the text, blanks skipped wherever they stand, rounded half to
// even. Throws run-time error 6 (overflow) outside the 32-bit range.
#pragma once

#include "orvcom/types.h"

#include <string_view>

namespace orv::format {

LONG WholeNumberOf(std::u16string_view text);

} // namespace orv::format
