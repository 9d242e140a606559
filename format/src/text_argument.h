// Texts handed by reference to a text service operation. A service may change
// or replace what it is handed; a kept string is made afresh only then, or
// when the next call hands another text, so that every call sees the text as
// written without a new string each time.
#pragma once

#include "orvcom/bstr_owner.h"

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

private:
    bool Holds(std::u16string_view text) const {
        const std::u16string_view held = string_.view();
        return string_.get() && held.size() == text.size() &&
               std::memcmp(held.data(), text.data(), text.size() * sizeof(char16_t)) == 0;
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
