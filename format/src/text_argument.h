// Texts handed by reference to a text service operation. A service may change
// or replace what it is handed; a kept string is made afresh only then, or
// when the next call hands another text, so that every call sees the text as
// written without a new string each time.
#pragma once

#include "orvcom/bstr_owner.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

namespace orv::format {

// One argument position, kept from call to call.
class ArgumentString {
public:
    BSTR* For(std::u16string_view text) {
        if (!Holds(text))
            string_ = com::Bstr(text);
        return string_.ref();
    }
    // A whole number as plain decimal digits, the same in every locale,
    // written without a string of its own.
    BSTR* For(LONG number) {
        char digits[12];
        const char* const end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        char16_t text[sizeof digits];
        std::copy(static_cast<const char*>(digits), end, text);
        return For(std::u16string_view(text, static_cast<std::size_t>(end - digits)));
    }

private:
    bool Holds(std::u16string_view text) const {
        const std::u16string_view held = string_.view();
        if (!string_.get() || held.size() != text.size())
            return false;
        // Most of these texts are a few characters long: compared in line,
        // since a call to the library's memcmp costs more than that.
        if (text.size() > 16)
            return std::memcmp(held.data(), text.data(), text.size() * sizeof(char16_t)) == 0;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (held[i] != text[i])
                return false;
        return true;
    }

    com::Bstr string_;
};

// A text that every call hands the same.
class TextArgument {
public:
    // The text must outlive the argument.
    explicit TextArgument(std::u16string_view text) : text_(text) {}

    std::u16string_view text() const { return text_; }
    BSTR* ref() { return string_.For(text_); }

private:
    std::u16string_view text_;
    ArgumentString string_;
};

} // namespace orv::format
