// Where this target's Orvane type library comes from: on Linux, served from
// its description; on Windows, as the system reads it from the module.
#pragma once

#include "orvcom/com_ptr.h"
#include "orvcom/type_library.h"

namespace orv::component {

// Throws ComError when the library cannot be had.
com::ComPtr<ITypeLib> LoadOrvaneTypeLibrary();

} // namespace orv::component
