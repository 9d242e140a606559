// A type library as a C++ value: what a component declares about its types,
// the compact binary image it is stored as, and the ITypeLib that serves it.
#pragma once

#include "orvcom/com_ptr.h"
#include "orvcom/type_library.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orv::com::typelib {

// The type of a parameter, a result or a constant: a variant type, or a named
// type of the library (or a standard one such as IDispatch) when vt is
// VT_USERDEFINED, seen through `indirections` levels of VT_PTR.
struct ValueType {
    VARTYPE vt = VT_EMPTY;
    std::u16string userType;
    std::uint8_t indirections = 0;

    bool operator==(const ValueType&) const = default;
};

struct ParamDescription {
    std::u16string name;
    ValueType type;
    USHORT flags = PARAMFLAG_FIN;
    std::optional<std::int32_t> defaultValue; // given with PARAMFLAG_FHASDEFAULT, as VT_I4

    bool operator==(const ParamDescription&) const = default;
};

// One slot of an interface (or one member of a dispatch interface), written
// as the interface declares it: dual members return VT_HRESULT and give their
// value through a last PARAMFLAG_FRETVAL parameter.
struct FunctionDescription {
    std::u16string name;
    DISPID dispid = 0;
    INVOKEKIND invokeKind = INVOKE_FUNC;
    std::vector<ParamDescription> params;
    ValueType result;
    WORD flags = 0; // FUNCFLAG_
    std::u16string doc;

    bool operator==(const FunctionDescription&) const = default;
};

// A member of an enumeration.
struct ConstantDescription {
    std::u16string name;
    std::int32_t value = 0;
    std::u16string doc;

    bool operator==(const ConstantDescription&) const = default;
};

struct ImplementedType {
    std::u16string name;
    INT flags = 0; // IMPLTYPEFLAG_

    bool operator==(const ImplementedType&) const = default;
};

struct TypeDescription {
    TYPEKIND kind = TKIND_ENUM;
    std::u16string name;
    GUID guid = GUID_NULL;
    std::u16string doc;
    WORD flags = 0;                           // TYPEFLAG_
    std::vector<ImplementedType> implemented; // base interface, or a class's interfaces
    std::vector<FunctionDescription> functions;
    std::vector<ConstantDescription> constants;

    bool operator==(const TypeDescription&) const = default;
};

struct LibraryDescription {
    std::u16string name;
    GUID guid = GUID_NULL;
    WORD majorVersion = 0;
    WORD minorVersion = 0;
    LCID lcid = 0;
    WORD flags = 0; // LIBFLAG_
    std::u16string doc;
    std::vector<TypeDescription> types;

    bool operator==(const LibraryDescription&) const = default;
};

// Throws ComError(E_INVALIDARG) naming the first fault: a type name that does
// not resolve, members on a type of a kind that cannot have them, an
// out-of-range kind, or a default without PARAMFLAG_FHASDEFAULT.
ORV_API void Validate(const LibraryDescription& library);

// The binary image of a valid description; throws as Validate does.
ORV_API std::vector<std::byte> WriteImage(const LibraryDescription& library);
// Throws ComError(TYPE_E_UNSUPFORMAT) for bytes that are not an image and
// ComError(TYPE_E_INVDATAREAD) for a truncated, overlong or invalid one.
ORV_API LibraryDescription ReadImage(std::span<const std::byte> image);
// True when the bytes start as an image does.
ORV_API bool LooksLikeImage(std::span<const std::byte> bytes);

// An ITypeLib serving the description; throws as Validate does.
ORV_API ComPtr<ITypeLib> Serve(LibraryDescription library);

} // namespace orv::com::typelib
