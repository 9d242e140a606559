// The values of one key=value text: cut out of it through the text service,
// and a value text read as a whole number.
#pragma once

#include "orvcom/bstr_owner.h"
#include "outside/text_services.h"
#include "text_argument.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace orv::format {

class KeyValues {
public:
    // The arguments must outlive the object; quote is the one double-quote
    // character.
    KeyValues(ITextServices& texts, std::u16string_view text, TextArgument& joiner,
              TextArgument& separator, TextArgument& quote);

    // The value after the first occurrence of key directly followed by the
    // joiner, found anywhere in the text without regard to letter case: the
    // text between double quotes when a quote follows the joiner, otherwise up
    // to the next separator. The empty text when the key is absent. With
    // decode, the value is also passed through DecodeValue, absent or not.
    com::Bstr GetKeyValue(std::u16string_view key, bool decode);

private:
    // Position, counted from 1, of the pair of key; 0 for none.
    LONG FindPair(std::u16string_view key) const;
    struct Token {
        com::Bstr text;
        LONG found;
    };
    Token ReadToken(LONG start, TextArgument& delimiter);

    ITextServices& texts_;
    TextArgument text_;
    TextArgument& joiner_;
    TextArgument& separator_;
    TextArgument& quote_;
    // Where the joiner occurs, found in one pass for all the keys: a key's
    // pair can only end right before one of these. A text with more of them
    // than are kept is searched key by key instead.
    std::array<std::size_t, 16> joinerAt_{};
    std::size_t joinerCount_ = 0;
    bool everyJoinerKept_ = false;
};

// The leading number of the text, blanks skipped wherever they stand, rounded
// half to even. Throws run-time error 6 (overflow) outside the 32-bit range.
LONG WholeNumberOf(std::u16string_view text);

} // namespace orv::format
