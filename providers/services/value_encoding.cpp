#include "value_encoding.h"

#include <algorithm>

namespace orv::providers {

namespace {
constexpr char16_t Quote = u'"';
constexpr std::u16string_view EncodedQuote = u"%22";
constexpr std::u16string_view EncodedPercent = u"%25";
} // namespace

EncodedValue::EncodedValue(std::u16string_view value, std::u16string_view separator)
    : value_(value) {
    // One pass for the common case of a space separator; another only for a
    // separator of another kind.
    for (const char16_t c : value) {
        quoted_ = quoted_ || c == u' ';
        escapes_ += c == Quote || c == u'%';
    }
    quoted_ = quoted_ || (!separator.empty() && separator != u" " &&
                          value.find(separator) != std::u16string_view::npos);
    length_ = value.size() + (quoted_ ? 2 : 0) + escapes_ * (EncodedQuote.size() - 1);
}

char16_t* EncodedValue::WriteTo(char16_t* out) const {
    if (quoted_)
        *out++ = Quote;
    if (escapes_ == 0) {
        out = std::copy(value_.begin(), value_.end(), out);
    } else {
        for (const char16_t c : value_) {
            const std::u16string_view encoded = c == Quote  ? EncodedQuote
                                                : c == u'%' ? EncodedPercent
                                                            : std::u16string_view(&c, 1);
            out = std::copy(encoded.begin(), encoded.end(), out);
        }
    }
    if (quoted_)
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
