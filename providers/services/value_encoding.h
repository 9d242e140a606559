// How a value sits inside the key=value text. A value that holds a space (or
// the separator) is wrapped in double quotes; inside any value the double
// quote becomes %22 and the percent sign %25, so that a quoted value can
// never end early and every value reads back exactly. Decoding turns only
// those two well-formed sequences back, so texts written before this encoding
// existed (a bare or quoted path) read unchanged unless they hold a literal
// "%22" or "%25".
#pragma once

#include <string>
#include <string_view>

namespace orv::providers {

// A value as it will be written: measured once, written where the caller says.
class EncodedValue {
public:
    EncodedValue(std::u16string_view value, std::u16string_view separator);

    std::size_t length() const { return length_; }
    // Writes the length() characters at out and returns where they end.
    char16_t* WriteTo(char16_t* out) const;

private:
    std::u16string_view value_;
    bool quoted_ = false;
    std::size_t escapes_ = 0;
    std::size_t length_;
};

std::u16string DecodeValue(std::u16string_view value);

} // namespace orv::providers
