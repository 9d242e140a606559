// The boundary of a component member, written once for every class: the out
// parameter checked and cleared, the body run under Guarded, its value stored
// only when it succeeds.
#pragma once

#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/outcome.h"
#include "orvcom/variant.h"

#include <string_view>
#include <type_traits>
#include <utility>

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

template <class T> inline constexpr bool IsOutcome = false;
template <class T> inline constexpr bool IsOutcome<Outcome<T>> = true;

// An outcome's value as an out parameter holds it: a string handed over.
inline BSTR Handed(Bstr&& text) {
    return text.detach();
}
template <class T> T&& Handed(T&& value) {
    return std::forward<T>(value);
}

// A member that gives a value through `out`: a null `out` fails with
// E_POINTER, any other is cleared, and *out = body() runs under Guarded, so
// a failed call leaves it cleared. A body that gives an Outcome has its
// failure returned as it is (see PassOn).
template <class T, class Body>
[[nodiscard]] HRESULT GuardedResult(std::u16string_view source, T* out, Body&& body) noexcept {
    if (out)
        ClearOut(*out);
    HRESULT passedOn = S_OK;
    const HRESULT status = Guarded(source, [&] {
        T& result = Required(out);
        if constexpr (IsOutcome<std::invoke_result_t<Body>>) {
            auto outcome = body();
            if (outcome.failed())
                passedOn = outcome.status();
            else
                result = Handed(std::move(outcome).value());
        } else {
            result = body();
        }
    });
    return FAILED(status) || SUCCEEDED(passedOn) ? status : PassOn(passedOn, source);
}

} // namespace orv::com
