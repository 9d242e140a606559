// The in-process server modules that activation has loaded.
#pragma once

#include "orvcom/types.h"

#include <string>

namespace orv::com::activation {

// Loads the module at path (once per path; it stays loaded) and asks its
// DllGetClassObject for the class object. Throws ComError naming the module:
// CO_E_DLLNOTFOUND when the file does not load, CO_E_ERRORINDLL when it
// exports no DllGetClassObject, else what DllGetClassObject answered.
void GetClassObjectFromModule(const std::string& path, REFCLSID clsid, REFIID riid, void** ppv);

// Unloads every loaded module whose DllCanUnloadNow answers S_OK.
void FreeUnusedModules();

} // namespace orv::com::activation
