// Error information: the per-thread error object that a failing call leaves
// for its caller, in the interfaces and slot order of OLE automation.
#pragma once

#include "orvcom/unknown.h"

// clang-format off
#define ORV_SLOTS_IErrorInfo(SLOT, SLOT0, self)                                                    \
    SLOT(self, HRESULT, GetGUID, (GUID* pGUID))                                                    \
    SLOT(self, HRESULT, GetSource, (BSTR* pBstrSource))                                            \
    SLOT(self, HRESULT, GetDescription, (BSTR* pBstrDescription))                                  \
    SLOT(self, HRESULT, GetHelpFile, (BSTR* pBstrHelpFile))                                        \
    SLOT(self, HRESULT, GetHelpContext, (DWORD* pdwHelpContext))
#define ORV_SLOTS_ICreateErrorInfo(SLOT, SLOT0, self)                                              \
    SLOT(self, HRESULT, SetGUID, (REFGUID rguid))                                                  \
    SLOT(self, HRESULT, SetSource, (LPOLESTR szSource))                                            \
    SLOT(self, HRESULT, SetDescription, (LPOLESTR szDescription))                                  \
    SLOT(self, HRESULT, SetHelpFile, (LPOLESTR szHelpFile))                                        \
    SLOT(self, HRESULT, SetHelpContext, (DWORD dwHelpContext))
#define ORV_SLOTS_ISupportErrorInfo(SLOT, SLOT0, self)                                             \
    SLOT(self, HRESULT, InterfaceSupportsErrorInfo, (REFIID riid))
// clang-format on
ORV_DECLARE_INTERFACE(IErrorInfo)
ORV_DECLARE_INTERFACE(ICreateErrorInfo)
ORV_DECLARE_INTERFACE(ISupportErrorInfo)

ORV_C_API const IID IID_IErrorInfo;
ORV_C_API const IID IID_ICreateErrorInfo;
ORV_C_API const IID IID_ISupportErrorInfo;

STDAPI CreateErrorInfo(ICreateErrorInfo** pperrinfo);
STDAPI SetErrorInfo(ULONG dwReserved, IErrorInfo* perrinfo);
// S_FALSE and a null object when the thread holds no error information; the
// call hands the object over and clears the thread's slot.
STDAPI GetErrorInfo(ULONG dwReserved, IErrorInfo** pperrinfo);
