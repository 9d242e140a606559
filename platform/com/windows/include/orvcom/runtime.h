// Activation is the system's (ole2.h); the entry points an in-process server
// exports, as hosts and tests look them up.
#pragma once

#include "orvcom/types.h"

using PFN_DllGetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
using PFN_DllCanUnloadNow = HRESULT(STDAPICALLTYPE*)();
using PFN_DllRegisterServer = HRESULT(STDAPICALLTYPE*)();
namespace orv::com {
// How DllGetClassObject takes its identifiers on this platform (combaseapi.h).
using ExportedClassId = REFCLSID;
using ExportedInterfaceId = REFIID;
} // namespace orv::com
