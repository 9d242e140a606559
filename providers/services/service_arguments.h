// Argument handling shared by the service classes: automation strings in and
// out, and the null checks that every entry point makes first.
#pragma once

#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"

#include <string_view>

namespace orv::providers {

// A null BSTR reads as the empty text.
inline std::u16string_view TextOf(BSTR text) {
    return text ? std::u16string_view(text, SysStringLen(text)) : std::u16string_view();
}

// For arguments passed by reference: the pointer itself must be there.
inline std::u16string_view TextAt(BSTR* text) {
    if (!text)
        throw com::ComError(E_POINTER, u"Invalid pointer");
    return TextOf(*text);
}

template <class T> T& Required(T* pointer) {
    if (!pointer)
        throw com::ComError(E_POINTER, u"Invalid pointer");
    return *pointer;
}

} // namespace orv::providers
