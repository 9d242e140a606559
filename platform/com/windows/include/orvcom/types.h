// The system's types, status codes and identifiers (the Windows SDK headers),
// and the few names the code above the platform uses that the SDK does not
// spell: the export and status-literal helpers, and the automation run-time
// errors without a CTL_E_ macro.
#pragma once

#include "orvcom/runtime_error.h"

#include <cstdint>
#include <ole2.h>
#include <oleauto.h>
#include <olectl.h>
#include <windows.h>

#ifdef __cplusplus
#define ORV_EXTERN_C extern "C"
#else
#define ORV_EXTERN_C
#endif

// The platform is linked into each module; a module exports what its .def names.
#define ORV_API

// The host header's declarations, in the forms the Linux contract spells them
// (this target's hosts are C++).
#define ORV_STATIC_ASSERT(condition, message) static_assert(condition, message)
#define ORV_CONSTANT(type, name, ...) inline constexpr type name = __VA_ARGS__
#define ORV_ENUMERATION(name, type, ...) enum name : type { __VA_ARGS__ };
#define ORV_CONSTANTS(type, ...) enum : type { __VA_ARGS__ };

#define ORV_HR(x) static_cast<HRESULT>(static_cast<std::uint32_t>(x))

// Automation run-time errors n travel as the status 0x800A0000 + n.
constexpr HRESULT RuntimeErrorStatus(int number) {
    return ORV_HR(0x800A0000u + static_cast<std::uint32_t>(number));
}
constexpr HRESULT RuntimeErrorStatus(orv::com::RuntimeError error) {
    return RuntimeErrorStatus(static_cast<int>(error));
}
constexpr HRESULT CTL_E_TYPEMISMATCH = RuntimeErrorStatus(orv::com::RuntimeError::TypeMismatch);
constexpr HRESULT CTL_E_CANTCREATEOBJECT =
    RuntimeErrorStatus(orv::com::RuntimeError::CantCreateObject);
constexpr HRESULT CTL_E_OBJECTDOESNOTSUPPORT =
    RuntimeErrorStatus(orv::com::RuntimeError::ObjectDoesNotSupport);
constexpr HRESULT CONNECT_E_NOINTERFACE_SINK = CONNECT_E_CANNOTCONNECT;
