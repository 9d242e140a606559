// IUnknown and IClassFactory: the first slots of every interface, in the order
// the component object model fixes for them.
#pragma once

#include "orvcom/types.h"

// Interfaces have no virtual destructor: a destructor would add vtable slots
// and break the binary layout that hosts build against.
struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;

protected:
    ~IUnknown() = default;
};

struct IClassFactory : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* pUnkOuter, REFIID riid,
                                                     void** ppvObject) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL fLock) = 0;

protected:
    ~IClassFactory() = default;
};

ORV_EXTERN_C ORV_API const IID IID_IUnknown;
ORV_EXTERN_C ORV_API const IID IID_IClassFactory;
