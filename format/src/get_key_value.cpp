#include "get_key_value.h"

#include "orvcom/com_error.h"

namespace orv::format {

namespace {

// Keys are ASCII; folding only ASCII letters keeps other scripts' letters
// from ever matching one.
char16_t FoldedCase(char16_t c) {
    return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c;
}

bool EqualIgnoringCase(std::u16string_view text, std::size_t at, std::u16string_view wanted) {
    for (std::size_t i = 0; i < wanted.size(); ++i)
        if (FoldedCase(text[at + i]) != FoldedCase(wanted[i]))
            return false;
    return true;
}

// Position, counted from 1, of the first case-blind occurrence of key
// directly followed by joiner; 0 for none.
LONG FindPairIgnoringCase(std::u16string_view text, std::u16string_view key,
                          std::u16string_view joiner) {
    const std::size_t length = key.size() + joiner.size();
    if (length > text.size())
        return 0;
    if (length == 0)
        return text.empty() ? 0 : 1;
    const std::u16string_view pattern = key.empty() ? joiner : key;
    // The first character in both cases, so that most positions cost one compare.
    const char16_t lower = FoldedCase(pattern[0]);
    const char16_t upper = lower >= u'a' && lower <= u'z' ? lower - u'a' + u'A' : lower;
    for (std::size_t at = 0; at + length <= text.size(); ++at)
        if ((text[at] == lower || text[at] == upper) && EqualIgnoringCase(text, at, key) &&
            EqualIgnoringCase(text, at + key.size(), joiner))
            return static_cast<LONG>(at) + 1;
    return 0;
}

struct Token {
    com::Bstr text;
    LONG found;
};

Token ReadToken(ITextServices& texts, TextArgument& text, LONG start, TextArgument& delimiter) {
    LONG found = 0;
    LONG unused1 = -1;
    LONG unused2 = -1;
    com::Bstr token;
    com::ThrowIfFailed(texts.ReadToken(text.ref(), &start, delimiter.ref(), &found, &unused1,
                                       &unused2, token.put()));
    return {std::move(token), found};
}

} // namespace

com::Bstr GetKeyValue(ITextServices& texts, TextArgument& text, std::u16string_view key,
                      TextArgument& joiner, bool decode, TextArgument& separator,
                      TextArgument& quote) {
    com::Bstr value;
    const std::u16string_view whole = text.text();
    const LONG keyAt = FindPairIgnoringCase(whole, key, joiner.text());
    if (keyAt > 0) {
        const LONG joinerAt = ReadToken(texts, text, keyAt, joiner).found;
        const bool quoted =
            static_cast<std::size_t>(joinerAt) < whole.size() && whole[joinerAt] == u'"';
        value = quoted ? ReadToken(texts, text, joinerAt + 2, quote).text
                       : ReadToken(texts, text, joinerAt + 1, separator).text;
    }
    if (decode) {
        if (!value.get())
            value = com::Bstr(u"");
        com::Bstr decoded;
        com::ThrowIfFailed(texts.DecodeValue(value.ref(), decoded.put()));
        value = std::move(decoded);
    }
    return value;
}

} // namespace orv::format
