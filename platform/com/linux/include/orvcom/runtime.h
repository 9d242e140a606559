// Activation: the class registry, ProgIDs and in-process server loading.
#pragma once

#include "orvcom/unknown.h"

STDAPI CoInitializeEx(void* pvReserved, DWORD dwCoInit);
STDAPI_(void) CoUninitialize(void);
STDAPI CoCreateInstance(REFCLSID rclsid, IUnknown* pUnkOuter, DWORD dwClsContext, REFIID riid,
                        void** ppv);
STDAPI CoGetClassObject(REFCLSID rclsid, DWORD dwClsContext, void* pvReserved, REFIID riid,
                        void** ppv);
STDAPI CLSIDFromProgID(LPCOLESTR lpszProgID, CLSID* lpclsid);
STDAPI CLSIDFromString(LPCOLESTR lpsz, CLSID* pclsid);
// Writes the 38-character braced form and its NUL; cchMax counts characters.
STDAPI_(int) StringFromGUID2(REFGUID rguid, LPOLESTR lpsz, int cchMax);
// Registers a class object for this process only; it wins over the registry file.
STDAPI CoRegisterClassObject(REFCLSID rclsid, IUnknown* pUnk, DWORD dwClsContext, DWORD flags,
                             DWORD* lpdwRegister);
STDAPI CoRevokeClassObject(DWORD dwRegister);
// Unloads in-process servers whose DllCanUnloadNow answers S_OK.
STDAPI_(void) CoFreeUnusedLibraries(void);

// The entry points that an in-process server exports.
typedef HRESULT(STDAPICALLTYPE* PFN_DllGetClassObject)(const CLSID*, const IID*, void**);
typedef HRESULT(STDAPICALLTYPE* PFN_DllCanUnloadNow)(void);
typedef HRESULT(STDAPICALLTYPE* PFN_DllRegisterServer)(void);
