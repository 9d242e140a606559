// Fixed-width types, status codes and identifiers of the object runtime, in the
// widths and values of the Windows component object model and automation
// documentation (Win32 data types, COM error codes, OLE automation).
#pragma once

#include "orvcom/runtime_error.h"

#include <cstdint>

#ifdef __cplusplus
#define ORV_EXTERN_C extern "C"
#else
#define ORV_EXTERN_C
#endif

#define ORV_API __attribute__((visibility("default")))
#define STDMETHODCALLTYPE
#define STDAPI ORV_EXTERN_C ORV_API HRESULT

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using USHORT = std::uint16_t;
using DWORD = std::uint32_t;
using ULONG = std::uint32_t;
using UINT = std::uint32_t;
using INT = std::int32_t;
using LONG = std::int32_t;
using SHORT = std::int16_t;
using CHAR = char;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using FLOAT = float;
using DOUBLE = double;
using DATE = double;
using LCID = std::uint32_t;
using HRESULT = std::int32_t;
using SCODE = std::int32_t;
using DISPID = std::int32_t;
using MEMBERID = DISPID;
using VARTYPE = std::uint16_t;
using VARIANT_BOOL = std::int16_t;
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using BSTR = OLECHAR*;
using HMODULE = void*;
using BOOL = std::int32_t;

constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

constexpr bool SUCCEEDED(HRESULT hr) {
    return hr >= 0;
}
constexpr bool FAILED(HRESULT hr) {
    return hr < 0;
}

// HRESULT values are written as unsigned literals on the documentation pages;
// the cast keeps them in the signed 32-bit type the contract uses.
#define ORV_HR(x) static_cast<HRESULT>(static_cast<std::uint32_t>(x))

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = ORV_HR(0x80004001u);
constexpr HRESULT E_NOINTERFACE = ORV_HR(0x80004002u);
constexpr HRESULT E_POINTER = ORV_HR(0x80004003u);
constexpr HRESULT E_ABORT = ORV_HR(0x80004004u);
constexpr HRESULT E_FAIL = ORV_HR(0x80004005u);
constexpr HRESULT E_UNEXPECTED = ORV_HR(0x8000FFFFu);
constexpr HRESULT E_ACCESSDENIED = ORV_HR(0x80070005u);
constexpr HRESULT E_OUTOFMEMORY = ORV_HR(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = ORV_HR(0x80070057u);

constexpr HRESULT CLASS_E_NOAGGREGATION = ORV_HR(0x80040110u);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = ORV_HR(0x80040111u);
constexpr HRESULT REGDB_E_READREGDB = ORV_HR(0x80040150u);
constexpr HRESULT REGDB_E_WRITEREGDB = ORV_HR(0x80040151u);
constexpr HRESULT REGDB_E_CLASSNOTREG = ORV_HR(0x80040154u);
constexpr HRESULT CO_E_NOTINITIALIZED = ORV_HR(0x800401F0u);
constexpr HRESULT CO_E_CLASSSTRING = ORV_HR(0x800401F3u);
constexpr HRESULT CO_E_DLLNOTFOUND = ORV_HR(0x800401F8u);
constexpr HRESULT CO_E_ERRORINDLL = ORV_HR(0x800401F9u);
constexpr HRESULT CONNECT_E_NOCONNECTION = ORV_HR(0x80040200u);
constexpr HRESULT CONNECT_E_ADVISELIMIT = ORV_HR(0x80040201u);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = ORV_HR(0x80040202u);
constexpr HRESULT CONNECT_E_NOINTERFACE_SINK = CONNECT_E_CANNOTCONNECT;

constexpr HRESULT DISP_E_UNKNOWNINTERFACE = ORV_HR(0x80020001u);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = ORV_HR(0x80020003u);
constexpr HRESULT DISP_E_PARAMNOTFOUND = ORV_HR(0x80020004u);
constexpr HRESULT DISP_E_TYPEMISMATCH = ORV_HR(0x80020005u);
constexpr HRESULT DISP_E_UNKNOWNNAME = ORV_HR(0x80020006u);
constexpr HRESULT DISP_E_NONAMEDARGS = ORV_HR(0x80020007u);
constexpr HRESULT DISP_E_BADVARTYPE = ORV_HR(0x80020008u);
constexpr HRESULT DISP_E_EXCEPTION = ORV_HR(0x80020009u);
constexpr HRESULT DISP_E_OVERFLOW = ORV_HR(0x8002000Au);
constexpr HRESULT DISP_E_BADINDEX = ORV_HR(0x8002000Bu);
constexpr HRESULT DISP_E_BADPARAMCOUNT = ORV_HR(0x8002000Eu);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = ORV_HR(0x8002000Fu);

constexpr HRESULT TYPE_E_REGISTRYACCESS = ORV_HR(0x8002801Cu);
constexpr HRESULT TYPE_E_LIBNOTREGISTERED = ORV_HR(0x8002801Du);
constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = ORV_HR(0x8002802Bu);
constexpr HRESULT TYPE_E_INVALIDSTATE = ORV_HR(0x80028029u);
constexpr HRESULT TYPE_E_CANTLOADLIBRARY = ORV_HR(0x80029C4Au);

// Automation run-time errors n travel as the status 0x800A0000 + n.
constexpr HRESULT RuntimeErrorStatus(int number) {
    return ORV_HR(0x800A0000u + static_cast<std::uint32_t>(number));
}
constexpr HRESULT RuntimeErrorStatus(orv::com::RuntimeError error) {
    return RuntimeErrorStatus(static_cast<int>(error));
}
constexpr HRESULT CTL_E_ILLEGALFUNCTIONCALL =
    RuntimeErrorStatus(orv::com::RuntimeError::IllegalFunctionCall);
constexpr HRESULT CTL_E_OVERFLOW = RuntimeErrorStatus(orv::com::RuntimeError::Overflow);
constexpr HRESULT CTL_E_TYPEMISMATCH = RuntimeErrorStatus(orv::com::RuntimeError::TypeMismatch);
constexpr HRESULT CTL_E_FILENOTFOUND = RuntimeErrorStatus(orv::com::RuntimeError::FileNotFound);
constexpr HRESULT CTL_E_PATHFILEACCESSERROR =
    RuntimeErrorStatus(orv::com::RuntimeError::PathFileAccessError);
constexpr HRESULT CTL_E_INVALIDUSEOFNULL =
    RuntimeErrorStatus(orv::com::RuntimeError::InvalidUseOfNull);
constexpr HRESULT CTL_E_INVALIDPROPERTYVALUE =
    RuntimeErrorStatus(orv::com::RuntimeError::InvalidPropertyValue);
constexpr HRESULT CTL_E_INVALIDPROPERTYARRAYINDEX =
    RuntimeErrorStatus(orv::com::RuntimeError::InvalidPropertyArrayIndex);
constexpr HRESULT CTL_E_CANTCREATEOBJECT =
    RuntimeErrorStatus(orv::com::RuntimeError::CantCreateObject);
constexpr HRESULT CTL_E_OBJECTDOESNOTSUPPORT =
    RuntimeErrorStatus(orv::com::RuntimeError::ObjectDoesNotSupport);

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFGUID = const GUID&;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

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

constexpr GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
constexpr IID IID_NULL = GUID_NULL;

// Class context and threading values of CoCreateInstance and CoInitializeEx.
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_ALL = 0x17;
constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
constexpr DWORD REGCLS_MULTIPLEUSE = 1;

constexpr LCID LOCALE_USER_DEFAULT = 0x400;
