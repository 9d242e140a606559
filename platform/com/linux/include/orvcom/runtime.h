// Activation: the class registry, ProgIDs and in-process server loading.
#pragma once

#include "orvcom/unknown.h"

constexpr HRESULT RPC_E_CHANGED_MODE = ORV_HR(0x80010106u);
constexpr HRESULT RPC_E_WRONG_THREAD = ORV_HR(0x8001010Eu);
constexpr HRESULT CO_E_OBJNOTREG = ORV_HR(0x800401FBu);

STDAPI CoInitializeEx(void* pvReserved, DWORD dwCoInit);
ORV_EXTERN_C ORV_API void CoUninitialize();
STDAPI CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                        void** ppv);
STDAPI CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, void* pvReserved, REFIID riid,
                        void** ppv);
STDAPI CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid);
STDAPI CLSIDFromString(LPCOLESTR lpsz, CLSID* pclsid);
// Writes the 38-character braced form and its NUL; cchMax counts characters.
ORV_EXTERN_C ORV_API int StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);
// Registers a class object for this process only; it wins over the registry file.
STDAPI CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD dwClsContext, DWORD flags,
                             DWORD* lpdwRegister);
STDAPI CoRevokeClassObject(DWORD dwRegister);
// Unloads in-process servers whose DllCanUnloadNow answers S_OK.
ORV_EXTERN_C ORV_API void CoFreeUnusedLibraries();

// The entry points that an in-process server exports.
using PFN_DllGetClassObject = HRESULT (*)(const CLSID*, const IID*, void**);
using PFN_DllCanUnloadNow = HRESULT (*)();
using PFN_DllRegisterServer = HRESULT (*)();
namespace orv::com {
// How DllGetClassObject takes its identifiers on this platform.
using ExportedClassId = const CLSID*;
using ExportedInterfaceId = const IID*;
} // namespace orv::com
