// The types, status codes and identifiers that hosts build against, in the
// widths and values of the Windows component object model and automation
// documentation (Win32 data types, COM error codes, OLE automation). Valid C
// (C11 and later) and C++: a host in either includes it through
// orvane/orvane.h. What the platform's own C++ adds is in types.h.
#pragma once

#include <stdint.h>
#ifndef __cplusplus
#include <uchar.h>
#endif

#ifdef __cplusplus
#define ORV_EXTERN_C extern "C"
#else
#define ORV_EXTERN_C extern
#endif

// A function or datum of the contract: C linkage, exported by the platform
// runtime.
#define ORV_C_API ORV_EXTERN_C __attribute__((visibility("default")))
#define STDMETHODCALLTYPE
#define STDAPICALLTYPE
#define STDAPI ORV_C_API HRESULT STDAPICALLTYPE
#define STDAPI_(type) ORV_C_API type STDAPICALLTYPE

// ORV_CONSTANT: a constant of the contract. ORV_ENUMERATION: an enumeration
// whose values have the given width in both languages (C's enumerations are
// int, 32 bits on every target); ORV_CONSTANTS: named values of a type.
#ifdef __cplusplus
#define ORV_STATIC_ASSERT(condition, message) static_assert(condition, message)
#define ORV_CONSTANT(type, name, ...) inline constexpr type name = __VA_ARGS__
#define ORV_ENUMERATION(name, type, ...) enum name : type { __VA_ARGS__ };
#define ORV_CONSTANTS(type, ...) enum : type { __VA_ARGS__ };
#else
#define ORV_STATIC_ASSERT(condition, message) _Static_assert(condition, message)
#define ORV_CONSTANT(type, name, ...) static type const name = __VA_ARGS__
#define ORV_ENUMERATION(name, type, ...) typedef enum name { __VA_ARGS__ } name;
#define ORV_CONSTANTS(type, ...) enum { __VA_ARGS__ };
#endif

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint16_t USHORT;
typedef uint32_t DWORD;
typedef uint32_t ULONG;
typedef uint32_t UINT;
typedef int32_t INT;
typedef int32_t LONG;
typedef int16_t SHORT;
typedef char CHAR;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef float FLOAT;
typedef double DOUBLE;
typedef double DATE;
typedef uint32_t LCID;
typedef int32_t HRESULT;
typedef int32_t SCODE;
typedef int32_t DISPID;
typedef DISPID MEMBERID;
typedef uint16_t VARTYPE;
typedef int16_t VARIANT_BOOL;
typedef char16_t OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef OLECHAR* BSTR;
typedef void* HMODULE;
typedef int32_t BOOL;

#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

// The documentation writes status codes as unsigned hexadecimal; they are
// kept in the signed 32-bit type of the contract.
#define ORV_STATUS(x) ((HRESULT)(x))

#define S_OK ORV_STATUS(0)
#define S_FALSE ORV_STATUS(1)
#define E_NOTIMPL ORV_STATUS(0x80004001u)
#define E_NOINTERFACE ORV_STATUS(0x80004002u)
#define E_POINTER ORV_STATUS(0x80004003u)
#define E_ABORT ORV_STATUS(0x80004004u)
#define E_FAIL ORV_STATUS(0x80004005u)
#define E_UNEXPECTED ORV_STATUS(0x8000FFFFu)
#define E_ACCESSDENIED ORV_STATUS(0x80070005u)
#define E_OUTOFMEMORY ORV_STATUS(0x8007000Eu)
#define E_INVALIDARG ORV_STATUS(0x80070057u)

#define CLASS_E_NOAGGREGATION ORV_STATUS(0x80040110u)
#define CLASS_E_CLASSNOTAVAILABLE ORV_STATUS(0x80040111u)
#define REGDB_E_READREGDB ORV_STATUS(0x80040150u)
#define REGDB_E_WRITEREGDB ORV_STATUS(0x80040151u)
#define REGDB_E_CLASSNOTREG ORV_STATUS(0x80040154u)
#define CO_E_NOTINITIALIZED ORV_STATUS(0x800401F0u)
#define CO_E_CLASSSTRING ORV_STATUS(0x800401F3u)
#define CO_E_DLLNOTFOUND ORV_STATUS(0x800401F8u)
#define CO_E_ERRORINDLL ORV_STATUS(0x800401F9u)
#define CO_E_OBJNOTREG ORV_STATUS(0x800401FBu)
#define RPC_E_CHANGED_MODE ORV_STATUS(0x80010106u)
#define RPC_E_WRONG_THREAD ORV_STATUS(0x8001010Eu)
#define CONNECT_E_NOCONNECTION ORV_STATUS(0x80040200u)
#define CONNECT_E_ADVISELIMIT ORV_STATUS(0x80040201u)
#define CONNECT_E_CANNOTCONNECT ORV_STATUS(0x80040202u)

#define DISP_E_UNKNOWNINTERFACE ORV_STATUS(0x80020001u)
#define DISP_E_MEMBERNOTFOUND ORV_STATUS(0x80020003u)
#define DISP_E_PARAMNOTFOUND ORV_STATUS(0x80020004u)
#define DISP_E_TYPEMISMATCH ORV_STATUS(0x80020005u)
#define DISP_E_UNKNOWNNAME ORV_STATUS(0x80020006u)
#define DISP_E_NONAMEDARGS ORV_STATUS(0x80020007u)
#define DISP_E_BADVARTYPE ORV_STATUS(0x80020008u)
#define DISP_E_EXCEPTION ORV_STATUS(0x80020009u)
#define DISP_E_OVERFLOW ORV_STATUS(0x8002000Au)
#define DISP_E_BADINDEX ORV_STATUS(0x8002000Bu)
#define DISP_E_BADPARAMCOUNT ORV_STATUS(0x8002000Eu)
#define DISP_E_PARAMNOTOPTIONAL ORV_STATUS(0x8002000Fu)

#define TYPE_E_REGISTRYACCESS ORV_STATUS(0x8002801Cu)
#define TYPE_E_LIBNOTREGISTERED ORV_STATUS(0x8002801Du)
#define TYPE_E_INVALIDSTATE ORV_STATUS(0x80028029u)
#define TYPE_E_ELEMENTNOTFOUND ORV_STATUS(0x8002802Bu)
#define TYPE_E_CANTLOADLIBRARY ORV_STATUS(0x80029C4Au)

// The automation run-time errors that the component raises, as 0x800A0000
// plus the error's number.
#define CTL_E_ILLEGALFUNCTIONCALL ORV_STATUS(0x800A0005u)
#define CTL_E_OVERFLOW ORV_STATUS(0x800A0006u)
#define CTL_E_FILENOTFOUND ORV_STATUS(0x800A0035u)
#define CTL_E_PATHFILEACCESSERROR ORV_STATUS(0x800A004Bu)
#define CTL_E_INVALIDUSEOFNULL ORV_STATUS(0x800A005Eu)
#define CTL_E_INVALIDPROPERTYVALUE ORV_STATUS(0x800A017Cu)
#define CTL_E_INVALIDPROPERTYARRAYINDEX ORV_STATUS(0x800A017Du)

typedef struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
} GUID;
typedef GUID IID;
typedef GUID CLSID;

#ifdef __cplusplus
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

inline bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}
inline bool IsEqualGUID(REFGUID a, REFGUID b) {
    return a == b;
}
#else
typedef const GUID* REFGUID;
typedef const IID* REFIID;
typedef const CLSID* REFCLSID;

static inline int IsEqualGUID(REFGUID a, REFGUID b) {
    if (a->Data1 != b->Data1 || a->Data2 != b->Data2 || a->Data3 != b->Data3)
        return 0;
    for (int i = 0; i < 8; ++i)
        if (a->Data4[i] != b->Data4[i])
            return 0;
    return 1;
}
#endif

ORV_CONSTANT(GUID, GUID_NULL, {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}});
ORV_CONSTANT(IID, IID_NULL, {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}});

// Class context and threading values of CoCreateInstance and CoInitializeEx.
#define CLSCTX_INPROC_SERVER ((DWORD)0x1)
#define CLSCTX_INPROC_HANDLER ((DWORD)0x2)
#define CLSCTX_LOCAL_SERVER ((DWORD)0x4)
#define CLSCTX_ALL ((DWORD)0x17)
#define COINIT_MULTITHREADED ((DWORD)0x0)
#define COINIT_APARTMENTTHREADED ((DWORD)0x2)
#define REGCLS_MULTIPLEUSE ((DWORD)1)

#define LOCALE_USER_DEFAULT ((LCID)0x400)
