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

// The length of the encoded value, and the encoded value written at out,
// which returns where it ends.
std::size_t EncodedLength(std::u16string_view value, std::u16string_view separator);
char16_t* WriteEncodedValue(char16_t* out, std::u16string_view value,
                            std::u16string_view separator);
std::u16string DecodeValue(std::u16string_view value);

} // namespace orv::providers
