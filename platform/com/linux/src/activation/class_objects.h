// Where activation finds class objects: the ones this process registered for
// itself, and the in-process server modules it has loaded.
#pragma once

#include "orvcom/com_ptr.h"

#include <string>

namespace orv::com::activation {

// The latest class object registered for clsid in one of the contexts, or null.
ComPtr<IUnknown> RegisteredClassObject(REFCLSID clsid, DWORD contexts);

// Loads the module at path (once per path; it stays loaded) and asks its
// DllGetClassObject for the class object. Throws ComError naming the module:
// CO_E_DLLNOTFOUND when the file does not load, CO_E_ERRORINDLL when it
// exports no DllGetClassObject, else what DllGetClassObject answered.
void GetClassObjectFromModule(const std::string& path, REFCLSID clsid, REFIID riid, void** ppv);

// Unloads every loaded module whose DllCanUnloadNow answers S_OK.
void FreeUnusedModules();

} // namespace orv::com::activation
