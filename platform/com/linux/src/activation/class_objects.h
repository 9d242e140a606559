// Where activation finds class objects: the ones this process registered for
// itself, and the in-process server modules it has loaded.
#pragma once

#include "orvcom/com_ptr.h"

#include <string_view>

namespace orv::com::activation {

// The latest class object registered for clsid in one of the contexts, or null.
ComPtr<IUnknown> RegisteredClassObject(REFCLSID clsid, DWORD contexts);

// The class object of clsid from the module at path, as the registry names
// it: the one this thread was given before, else asked of the module's
// DllGetClassObject, loading the module (once per path; it stays loaded).
// Throws ComError naming the module: CO_E_DLLNOTFOUND when the file does not
// load, CO_E_ERRORINDLL when it exports no DllGetClassObject, else what
// DllGetClassObject answered.
ComPtr<IUnknown> ClassObjectFromModule(std::u16string_view path, REFCLSID clsid);

// Lets go of the class objects this thread keeps, then unloads every loaded
// module that no thread keeps one of and whose DllCanUnloadNow answers S_OK.
void FreeUnusedModules();

} // namespace orv::com::activation
