#include "value_encoding.h"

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

std::u16string EncodeValue(std::u16string_view value, std::u16string_view separator) {
    const bool quoted = NeedsQuotes(value, separator);
    std::u16string encoded;
    encoded.reserve(value.size() + 2);
    if (quoted)
        encoded.push_back(Quote);
    for (const char16_t c : value) {
        if (c == Quote)
            encoded.append(EncodedQuote);
        else if (c == u'%')
            encoded.append(EncodedPercent);
        else
            encoded.push_back(c);
    }
    if (quoted)
        encoded.push_back(Quote);
    return encoded;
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
