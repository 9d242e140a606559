// The null checks that every service entry point makes before anything else.
#pragma once

#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"

#include <string_view>

namespace orv::providers {

// For arguments passed by reference: the pointer itself must be there.
inline std::u16string_view TextAt(BSTR* text) {
    if (!text)
        throw com::ComError(E_POINTER, u"Invalid pointer");
    return com::BstrView(*text);
}

template <class T> T& Required(T* pointer) {
    if (!pointer)
        throw com::ComError(E_POINTER, u"Invalid pointer");
    return *pointer;
}

} // namespace orv::providers
