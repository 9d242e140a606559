// The one place where the platform's text meets the code above it. OLECHAR is
// char16_t on Linux and wchar_t on Windows; both hold UTF-16 code units, so
// code written with char16_t hands its text to the system and takes the
// system's text back through these views, never copying.
#pragma once

#include "orvcom/com.h"

#include <string>
#include <string_view>

namespace orv::com {

static_assert(sizeof(OLECHAR) == sizeof(char16_t), "OLECHAR must be a UTF-16 code unit");

inline const OLECHAR* OleText(const char16_t* text) {
    return reinterpret_cast<const OLECHAR*>(text);
}
inline OLECHAR* OleText(char16_t* text) {
    return reinterpret_cast<OLECHAR*>(text);
}
inline const OLECHAR* OleText(const std::u16string& text) {
    return OleText(text.c_str());
}

inline const char16_t* TextOf(const OLECHAR* text) {
    return reinterpret_cast<const char16_t*>(text);
}
inline char16_t* TextOf(OLECHAR* text) {
    return reinterpret_cast<char16_t*>(text);
}
inline std::u16string_view TextOf(const OLECHAR* text, std::size_t length) {
    return {TextOf(text), length};
}

} // namespace orv::com
