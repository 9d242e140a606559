// The loaded module that contains an address.
#pragma once

#include "orvcom/types.h"

namespace orv::com {

// Throws ComError(E_FAIL) when no loaded module contains address.
HMODULE ModuleOf(const void* address);

} // namespace orv::com
