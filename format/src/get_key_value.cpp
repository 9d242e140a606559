#include "get_key_value.h"

#include "orvcom/com_error.h"
#include "orvcom/text.h"

#include <cstring>

namespace orv::format {

namespace {

// Keys are ASCII: only ASCII letters fold.
bool EqualIgnoringCase(std::u16string_view text, std::size_t at, std::u16string_view wanted) {
    return com::EqualsIgnoringAsciiCase(text.substr(at, wanted.size()), wanted);
}

// The next position at or after from where c stands, or text.size(). The C
// library's byte search looks for c's first byte, many at a time; only the
// hits that start a character and hold all of c count.
std::size_t NextOf(std::u16string_view text, std::size_t from, char16_t c) {
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t byteCount = text.size() * sizeof(char16_t);
    const unsigned char firstByte = *reinterpret_cast<const unsigned char*>(&c);
    for (std::size_t at = from * sizeof(char16_t); at < byteCount;) {
        const void* hit = std::memchr(bytes + at, firstByte, byteCount - at);
        if (!hit)
            break;
        const auto offset =
            static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - bytes);
        if (offset % sizeof(char16_t) == 0 && text[offset / sizeof(char16_t)] == c)
            return offset / sizeof(char16_t);
        at = offset + 1;
    }
    return text.size();
}

// Each position of text where pattern occurs, in order, without regard to
// case, until found returns true; pattern must not be empty.
template <class Found>
void ForEachOccurrence(std::u16string_view text, std::u16string_view pattern, Found found) {
    const char16_t lower = com::AsciiLower(pattern[0]);
    const char16_t upper = com::AsciiUpper(lower);
    const auto matches = [&](std::size_t at) {
        return at + pattern.size() <= text.size() && EqualIgnoringCase(text, at, pattern) &&
               found(at);
    };
    if (lower == upper) {
        // A character without case, such as the joiner "=": found by the byte search.
        for (std::size_t at = NextOf(text, 0, lower); at < text.size();
             at = NextOf(text, at + 1, lower))
            if (matches(at))
                return;
        return;
    }
    // Otherwise the first character in both cases, so that most positions
    // cost one compare.
    for (std::size_t at = 0; at + pattern.size() <= text.size(); ++at)
        if ((text[at] == lower || text[at] == upper) && matches(at))
            return;
}

} // namespace

KeyValues::KeyValues(ITextServices& texts, std::u16string_view text, TextArgument& joiner,
                     TextArgument& separator, TextArgument& quote)
    : texts_(texts), text_(text), joiner_(joiner), separator_(separator), quote_(quote) {
    if (joiner.text().empty())
        return;
    everyJoinerKept_ = true;
    ForEachOccurrence(text, joiner.text(), [&](std::size_t at) {
        if (joinerCount_ == joinerAt_.size()) {
            everyJoinerKept_ = false;
            return true;
        }
        joinerAt_[joinerCount_++] = at;
        return false;
    });
}

LONG KeyValues::FindPair(std::u16string_view key) const {
    const std::u16string_view text = text_.text();
    const std::u16string_view joiner = joiner_.text();
    const std::size_t length = key.size() + joiner.size();
    if (length > text.size())
        return 0;
    if (length == 0)
        return text.empty() ? 0 : 1;
    std::size_t keyAt = text.size();
    if (everyJoinerKept_) {
        for (std::size_t i = 0; i < joinerCount_ && keyAt == text.size(); ++i)
            if (joinerAt_[i] >= key.size() &&
                EqualIgnoringCase(text, joinerAt_[i] - key.size(), key))
                keyAt = joinerAt_[i] - key.size();
    } else {
        const std::u16string_view pattern = key.empty() ? joiner : key;
        ForEachOccurrence(text, pattern, [&](std::size_t at) {
            if (at + length > text.size() || !EqualIgnoringCase(text, at + key.size(), joiner))
                return false;
            keyAt = at;
            return true;
        });
    }
    return keyAt == text.size() ? 0 : static_cast<LONG>(keyAt) + 1;
}

KeyValues::Token KeyValues::ReadToken(LONG start, TextArgument& delimiter) {
    LONG found = 0;
    LONG unused1 = -1;
    LONG unused2 = -1;
    com::Bstr token;
    com::ThrowIfFailed(texts_.ReadToken(text_.ref(), &start, delimiter.ref(), &found, &unused1,
                                        &unused2, token.put()));
    return {std::move(token), found};
}

com::Bstr KeyValues::GetKeyValue(std::u16string_view key, bool decode) {
    com::Bstr value;
    const std::u16string_view whole = text_.text();
    const LONG keyAt = FindPair(key);
    if (keyAt > 0) {
        const LONG joinerAt = ReadToken(keyAt, joiner_).found;
        const bool quoted =
            static_cast<std::size_t>(joinerAt) < whole.size() && whole[joinerAt] == u'"';
        value = quoted ? ReadToken(joinerAt + 2, quote_).text
                       : ReadToken(joinerAt + 1, separator_).text;
    }
    if (decode) {
        if (!value.get())
            value = com::Bstr(u"");
        com::Bstr decoded;
        com::ThrowIfFailed(texts_.DecodeValue(value.ref(), decoded.put()));
        value = std::move(decoded);
    }
    return value;
}

} // namespace orv::format
