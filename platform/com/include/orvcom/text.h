// UTF-8 and UTF-16 conversions between the platform's text and automation strings.
#pragma once

#include <string>
#include <string_view>

#include "orvcom/types.h"

namespace orv::com {

// Ill-formed sequences become U+FFFD; nothing is dropped silently.
ORV_API std::u16string Utf8ToUtf16(std::string_view utf8);
ORV_API std::string Utf16ToUtf8(std::u16string_view utf16);

} // namespace orv::com
