// Cuts the value of one key out of a key=value text, through the text service.
#pragma once

#include "outside/text_services.h"

#include <string>
#include <string_view>

namespace orv::format {

// The value after the first occurrence of key directly followed by joiner,
// found anywhere in text without regard to letter case: the text between
// double quotes when a quote follows the joiner, otherwise up to the next
// separator. The empty text when the key is absent. With decode, the value is
// also passed through DecodeValue, absent or not.
std::u16string GetKeyValue(ITextServices& texts, std::u16string_view text, std::u16string_view key,
                           std::u16string_view joiner, bool decode, std::u16string_view separator);

} // namespace orv::format
