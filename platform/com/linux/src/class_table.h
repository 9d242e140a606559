// The class objects that this process registered for itself.
#pragma once

#include "orvcom/com_ptr.h"

namespace orv::com::activation {

// The latest class object registered for clsid in one of the contexts, or null.
ComPtr<IUnknown> RegisteredClassObject(REFCLSID clsid, DWORD contexts);

} // namespace orv::com::activation
