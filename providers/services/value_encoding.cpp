#include "value_encoding.h"

#include <algorithm>

namespace orv::providers {

namespace {
constexpr char16_t Quote = u'"';
constexpr std::u16string_view EncodedQuote = u"%22";
constexpr std::u16string_view EncodedPercent = u"%25";

bool NeedsQuotes(std::u16string_view value, std::u16string_view separator) {
    return value.find(u' ') != std::u16string_view::npos ||
           (!separator.empty() && value.find(separator) != std::u16string_view::npos);
}
} // namespace

std::size_t EncodedLength(std::u16string_view value, std::u16string_view separator) {
    std::size_t length = NeedsQuotes(value, separator) ? value.size() + 2 : value.size();
    for (const char16_t c : value)
        if (c == Quote || c == u'%')
            length += EncodedQuote.size() - 1;
    return length;
}

char16_t* WriteEncodedValue(char16_t* out, std::u16string_view value,
                            std::u16string_view separator) {
    const bool quoted = NeedsQuotes(value, separator);
    if (quoted)
        *out++ = Quote;
    for (const char16_t c : value) {
        const std::u16string_view encoded = c == Quote  ? EncodedQuote
                                            : c == u'%' ? EncodedPercent
                                                        : std::u16string_view(&c, 1);
        out = std::copy(encoded.begin(), encoded.end(), out);
    }
    if (quoted)
        *out++ = Quote;
    return out;
}

std::u16string DecodeValue(std::u16string_view value) {
    std::u16string decoded;
    decoded.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const auto rest = value.substr(i);
        if (rest.starts_with(EncodedQuote)) {
            decoded.push_back(Quote);
            i += EncodedQuote.size() - 1;
        } else if (rest.starts_with(EncodedPercent)) {
            decoded.push_back(u'%');
            i += EncodedPercent.size() - 1;
        } else {
            decoded.push_back(value[i]);
        }
    }
    return decoded;
}

} // namespace orv::providers
