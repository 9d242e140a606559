// Creating an object by its ProgID in one step, for the library's own
// outside components: CLSIDFromProgID and CoCreateInstance of the class it
// names, with their answers and error information, read in one lookup. On
// Linux that is one look at the registry file (one stat while it is
// unchanged) instead of one for each call; on Windows it is the two calls.
#pragma once

#include "orvcom/com.h"
#include "orvcom/types.h"

namespace orv::com {

ORV_API HRESULT CreateInstanceByProgId(const char16_t* progId, DWORD context, REFIID riid,
                                       void** ppv);

} // namespace orv::com
