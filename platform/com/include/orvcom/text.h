// UTF-8 and UTF-16 conversions between the platform's text and automation
// strings, whole numbers as text, and letter case as names and keys fold it.
#pragma once

#include "orvcom/types.h"

#include <algorithm>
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

// The letters A to Z in lower or upper case, every other character as it is,
// whatever the locale: for names, keys and keywords that are ASCII, which no
// letter of another script may ever match.
template <class Char> constexpr Char AsciiLower(Char c) {
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}
template <class Char> constexpr Char AsciiUpper(Char c) {
    return c >= Char('a') && c <= Char('z') ? static_cast<Char>(c - Char('a') + Char('A')) : c;
}

inline std::string AsciiLowered(std::string_view text) {
    std::string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), AsciiLower<char>);
    return lowered;
}
inline std::u16string AsciiLowered(std::u16string_view text) {
    std::u16string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), AsciiLower<char16_t>);
    return lowered;
}

constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, AsciiLower<char>, AsciiLower<char>);
}
constexpr bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    return std::ranges::equal(a, b, {}, AsciiLower<char16_t>, AsciiLower<char16_t>);
}

} // namespace orv::com
