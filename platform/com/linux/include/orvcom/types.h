// The contract's types, status codes and identifiers (contract_types.h), and
// what the platform's own C++ adds to them: the export of the C++ names that
// the project's modules share through the platform runtime, which hosts never
// see, and the run-time errors named after their table.
#pragma once

#include "orvcom/contract_types.h"
#include "orvcom/runtime_error.h"

#include <cstdint>

// A C++ name of the platform runtime for the project's own modules: exported,
// but not part of the contract and never installed.
#define ORV_API __attribute__((visibility("default")))

// HRESULT values are written as unsigned literals on the documentation pages;
// the cast keeps them in the signed 32-bit type the contract uses.
#define ORV_HR(x) static_cast<HRESULT>(static_cast<std::uint32_t>(x))

constexpr HRESULT CONNECT_E_NOINTERFACE_SINK = CONNECT_E_CANNOTCONNECT;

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

// The contract spells these as numbers; they are the table's errors.
static_assert(CTL_E_ILLEGALFUNCTIONCALL ==
              RuntimeErrorStatus(orv::com::RuntimeError::IllegalFunctionCall));
static_assert(CTL_E_OVERFLOW == RuntimeErrorStatus(orv::com::RuntimeError::Overflow));
static_assert(CTL_E_FILENOTFOUND == RuntimeErrorStatus(orv::com::RuntimeError::FileNotFound));
static_assert(CTL_E_PATHFILEACCESSERROR ==
              RuntimeErrorStatus(orv::com::RuntimeError::PathFileAccessError));
static_assert(CTL_E_INVALIDUSEOFNULL ==
              RuntimeErrorStatus(orv::com::RuntimeError::InvalidUseOfNull));
static_assert(CTL_E_INVALIDPROPERTYVALUE ==
              RuntimeErrorStatus(orv::com::RuntimeError::InvalidPropertyValue));
static_assert(CTL_E_INVALIDPROPERTYARRAYINDEX ==
              RuntimeErrorStatus(orv::com::RuntimeError::InvalidPropertyArrayIndex));

namespace orv::com {
// How DllGetClassObject takes its identifiers on this platform.
using ExportedClassId = const CLSID*;
using ExportedInterfaceId = const IID*;
} // namespace orv::com
