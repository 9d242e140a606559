#include "get_key_value.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"

#include <algorithm>

namespace orv::format {

namespace {

// Keys are ASCII; folding only ASCII letters keeps other scripts' letters
// from ever matching one.
char16_t FoldedCase(char16_t c) {
    return c >= u'A' && c <= u'Z' ? c - u'A' + u'a' : c;
}

// Position, counted from 1, of the first case-blind occurrence; 0 for none.
LONG FindIgnoringCase(std::u16string_view text, std::u16string_view wanted) {
    const auto at =
        std::search(text.begin(), text.end(), wanted.begin(), wanted.end(),
                    [](char16_t a, char16_t b) { return FoldedCase(a) == FoldedCase(b); });
    return at == text.end() ? 0 : static_cast<LONG>(at - text.begin()) + 1;
}

struct Token {
    std::u16string text;
    LONG found;
};

Token ReadToken(ITextServices& texts, com::Bstr& text, LONG start, std::u16string_view delimiter) {
    com::Bstr delimiterText(delimiter);
    LONG found = 0;
    LONG unused1 = -1;
    LONG unused2 = -1;
    com::Bstr token;
    com::ThrowIfFailed(texts.ReadToken(text.ref(), &start, delimiterText.ref(), &found, &unused1,
                                       &unused2, token.put()));
    return {token.str(), found};
}

} // namespace

std::u16string GetKeyValue(ITextServices& texts, std::u16string_view text, std::u16string_view key,
                           std::u16string_view joiner, bool decode, std::u16string_view separator) {
    std::u16string value;
    const LONG keyAt = FindIgnoringCase(text, std::u16string(key).append(joiner));
    if (keyAt > 0) {
        com::Bstr whole(text);
        const LONG joinerAt = ReadToken(texts, whole, keyAt, joiner).found;
        const bool quoted =
            static_cast<std::size_t>(joinerAt) < text.size() && text[joinerAt] == u'"';
        value = quoted ? ReadToken(texts, whole, joinerAt + 2, u"\"").text
                       : ReadToken(texts, whole, joinerAt + 1, separator).text;
    }
    if (decode) {
        com::Bstr encoded(value);
        com::Bstr decoded;
        com::ThrowIfFailed(texts.DecodeValue(encoded.ref(), decoded.put()));
        value = decoded.str();
    }
    return value;
}

} // namespace orv::format
