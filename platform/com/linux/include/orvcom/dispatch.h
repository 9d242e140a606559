// IDispatch and its records, in the layout of OLE automation.
#pragma once

#include "orvcom/unknown.h"
#include "orvcom/variant.h"

// The type information a dispatch interface hands out; hosts use it only
// through IDispatch.
#ifdef __cplusplus
struct ITypeInfo;
#else
typedef struct ITypeInfo ITypeInfo;
#endif

#define DISPID_UNKNOWN ((DISPID)-1)
#define DISPID_VALUE ((DISPID)0)
#define DISPID_PROPERTYPUT ((DISPID)-3)

#define DISPATCH_METHOD ((WORD)0x1)
#define DISPATCH_PROPERTYGET ((WORD)0x2)
#define DISPATCH_PROPERTYPUT ((WORD)0x4)
#define DISPATCH_PROPERTYPUTREF ((WORD)0x8)

typedef struct DISPPARAMS {
    VARIANTARG* rgvarg; // arguments in reverse order: the last one first
    DISPID* rgdispidNamedArgs;
    UINT cArgs;
    UINT cNamedArgs;
} DISPPARAMS;

typedef struct EXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    HRESULT(STDMETHODCALLTYPE* pfnDeferredFillIn)(struct EXCEPINFO*);
    SCODE scode;
} EXCEPINFO;

// clang-format off
#define ORV_SLOTS_IDispatch(SLOT, SLOT0, self)                                                     \
    SLOT(self, HRESULT, GetTypeInfoCount, (UINT* pctinfo))                                         \
    SLOT(self, HRESULT, GetTypeInfo, (UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo))                \
    SLOT(self, HRESULT, GetIDsOfNames,                                                             \
         (REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId))             \
    SLOT(self, HRESULT, Invoke,                                                                    \
         (DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,       \
          VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr))
// clang-format on
ORV_DECLARE_INTERFACE(IDispatch)

ORV_C_API const IID IID_IDispatch;
