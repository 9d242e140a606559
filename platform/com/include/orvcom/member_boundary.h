// The boundary of a component member, written once for every class: the out
// parameter checked and cleared, the body run under Guarded, its value stored
// only when it succeeds.
#pragma once

#include "orvcom/com_error.h"
#include "orvcom/variant.h"

#include <string_view>
#include <type_traits>

namespace orv::com {

// What an out parameter holds after a failed call: null, zero or VT_EMPTY.
template <class T> void ClearOut(T& out) noexcept {
    if constexpr (std::is_same_v<T, VARIANT>)
        VariantInit(&out);
    else
        out = T{};
}

// The object a pointer argument points at; a null one fails with E_POINTER.
template <class T> T& Required(T* pointer) {
    // The raise stays out of line so that the check inlines at every argument.
    if (!pointer) [[unlikely]]
        ThrowInvalidPointer();
    return *pointer;
}

// A member that gives a value through `out`: a null `out` fails with
// E_POINTER, any other is cleared, and *out = body() runs under Guarded, so
// a failed call leaves it cleared.
template <class T, class Body>
[[nodiscard]] HRESULT GuardedResult(std::u16string_view source, T* out, Body&& body) noexcept {
    if (out)
        ClearOut(*out);
    return Guarded(source, [&] {
        T& result = Required(out);
        result = body();
    });
}

} // namespace orv::com
