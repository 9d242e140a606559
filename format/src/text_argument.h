// A text handed by reference to a text service operation. A service may
// change or replace what it is handed; the string is made afresh only then,
// so that every call sees the text as written without a new string each time.
#pragma once

#include "orvcom/bstr_owner.h"

#include <cstring>
#include <string_view>

namespace orv::format {

class TextArgument {
public:
    // The text must outlive the argument.
    explicit TextArgument(std::u16string_view text) : text_(text), string_(text) {}

    std::u16string_view text() const { return text_; }
    BSTR* ref() {
        if (!Holds(string_.view()))
            string_ = com::Bstr(text_);
        return string_.ref();
    }

private:
    bool Holds(std::u16string_view current) const {
        return string_.get() && current.size() == text_.size() &&
               (text_.empty() ||
                std::memcmp(current.data(), text_.data(), text_.size() * sizeof(char16_t)) == 0);
    }

    std::u16string_view text_;
    com::Bstr string_;
};

} // namespace orv::format
