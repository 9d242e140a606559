// IUnknown and IClassFactory, the first slots of every interface in the order
// the component object model fixes for them, and how each interface of the
// contract is declared once for both languages: in C++ a struct of pure
// virtual functions, in C a struct whose first member points to a table of
// functions that take the object first. The two have one layout.
#pragma once

#include "orvcom/contract_types.h"

// An interface's own slots are listed as
//   #define ORV_SLOTS_<Interface>(SLOT, SLOT0, self)
//       SLOT(self, type, Name, (parameters)) SLOT0(self, type, Name) ...
// SLOT0 for a slot without parameters; ORV_DECLARE_INTERFACE(Interface)
// declares an interface that derives from IUnknown.
// The formatter reads these as code, not as declarations.
// clang-format off
#define ORV_UNPAREN(...) __VA_ARGS__
#if defined(__cplusplus)
#define ORV_CXX_SLOT(self, type, name, parameters)                                                 \
    virtual type STDMETHODCALLTYPE name parameters = 0;
#define ORV_CXX_SLOT0(self, type, name) virtual type STDMETHODCALLTYPE name() = 0;
// Interfaces have no virtual destructor: a destructor would add slots and
// break the layout that hosts build against.
#define ORV_DECLARE_INTERFACE(name)                                                                \
    struct name : IUnknown {                                                                       \
        ORV_SLOTS_##name(ORV_CXX_SLOT, ORV_CXX_SLOT0, name)                                        \
    protected:                                                                                     \
        ~name() = default;                                                                         \
    };
#else
#define ORV_C_SLOT(self, type, name, parameters)                                                   \
    type(STDMETHODCALLTYPE* name)(self * This, ORV_UNPAREN parameters);
#define ORV_C_SLOT0(self, type, name) type(STDMETHODCALLTYPE* name)(self * This);
#define ORV_DECLARE_INTERFACE(name)                                                                \
    typedef struct name name;                                                                      \
    typedef struct name##Vtbl {                                                                    \
        ORV_SLOTS_IUnknown(ORV_C_SLOT, ORV_C_SLOT0, name)                                          \
            ORV_SLOTS_##name(ORV_C_SLOT, ORV_C_SLOT0, name)                                        \
    } name##Vtbl;                                                                                  \
    struct name {                                                                                  \
        const name##Vtbl* lpVtbl;                                                                  \
    };
#endif

#define ORV_SLOTS_IUnknown(SLOT, SLOT0, self)                                                      \
    SLOT(self, HRESULT, QueryInterface, (REFIID riid, void** ppvObject))                           \
    SLOT0(self, ULONG, AddRef)                                                                     \
    SLOT0(self, ULONG, Release)

#if defined(__cplusplus)
struct IUnknown {
    ORV_SLOTS_IUnknown(ORV_CXX_SLOT, ORV_CXX_SLOT0, IUnknown)
protected:
    ~IUnknown() = default;
};
#else
typedef struct IUnknown IUnknown;
typedef struct IUnknownVtbl {
    ORV_SLOTS_IUnknown(ORV_C_SLOT, ORV_C_SLOT0, IUnknown)
} IUnknownVtbl;
struct IUnknown {
    const IUnknownVtbl* lpVtbl;
};
#endif


#define ORV_SLOTS_IClassFactory(SLOT, SLOT0, self)                                                 \
    SLOT(self, HRESULT, CreateInstance, (IUnknown* pUnkOuter, REFIID riid, void** ppvObject))      \
    SLOT(self, HRESULT, LockServer, (BOOL fLock))
// clang-format on
ORV_DECLARE_INTERFACE(IClassFactory)

ORV_C_API const IID IID_IUnknown;
ORV_C_API const IID IID_IClassFactory;
