// Cuts the value of one key out of a key=value text, through the text service.
#pragma once

#include "orvcom/bstr_owner.h"
#include "outside/text_services.h"
#include "text_argument.h"

#include <string_view>

namespace orv::format {

// The value after the first occurrence of key directly followed by joiner,
// found anywhere in text without regard to letter case: the text between
// double quotes when a quote follows the joiner, otherwise up to the next
// separator. The empty text when the key is absent. With decode, the value is
// also passed through DecodeValue, absent or not.
// quote is the one double-quote character.
com::Bstr GetKeyValue(ITextServices& texts, TextArgument& text, std::u16string_view key,
                      TextArgument& joiner, bool decode, TextArgument& separator,
                      TextArgument& quote);

} // namespace orv::format
