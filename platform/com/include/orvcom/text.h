// UTF-8 and UTF-16 conversions between the platform's text and automation strings.
#pragma once

#include "orvcom/types.h"

#include <charconv>
#include <concepts>
#include <filesystem>
#include <string>
#include <string_view>

namespace orv::com {

// Ill-formed sequences become U+FFFD; nothing is dropped silently.
ORV_API std::u16string Utf8ToUtf16(std::string_view utf8);
ORV_API std::string Utf16ToUtf8(std::u16string_view utf16);

// A file path of the system (any bytes but NUL) and back, losslessly: a byte
// that is no part of well-formed UTF-8 becomes U+DC80 to U+DCFF and turns back
// into that byte. Only paths take this form; other text keeps U+FFFD, so that
// no unpaired surrogate reaches a host that did not give one.
ORV_API std::u16string PathToUtf16(std::string_view systemPath);
ORV_API std::string Utf16ToPath(std::u16string_view path);

// A path as text and back, whatever the system's path encoding: UTF-8 bytes
// on Linux (through the lossless form above), UTF-16 on Windows.
ORV_API std::u16string PathText(const std::filesystem::path& path);
ORV_API std::filesystem::path PathOfText(std::u16string_view text);

// A whole number as plain decimal digits, "-" first when negative, the same in
// every locale.
template <std::integral Number> std::u16string DecimalText(Number value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::u16string(digits, end);
}

} // namespace orv::com
