// The text behind a by-reference string argument of a service entry point.
#pragma once

#include "orvcom/bstr_owner.h"
#include "orvcom/member_boundary.h"

#include <string_view>

namespace orv::providers {

// The pointer itself must be there; the text it points at may be null (empty).
inline std::u16string_view TextAt(BSTR* text) {
    return com::BstrView(com::Required(text));
}

} // namespace orv::providers
