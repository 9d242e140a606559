// How the types of a description name each other: by name, within the same
// library first, then among the standard types every library may use.
#pragma once

#include "orvcom/text.h"
#include "orvcom/type_library_description.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace orv::com::typelib {

// The standard library (IUnknown and IDispatch) that descriptions may name.
const LibraryDescription& StandardTypes();
ComPtr<ITypeLib> StandardTypeLib();

struct TypeReference {
    const LibraryDescription* library;
    std::size_t index;
    bool standard;

    const TypeDescription& type() const { return library->types[index]; }
};

std::optional<TypeReference> Resolve(const LibraryDescription& library, std::u16string_view name);

// Reference handles: a type of the same library by its index, a standard type
// with the high bit set.
constexpr HREFTYPE StandardReferenceBit = 0x80000000u;
inline HREFTYPE HandleOf(const TypeReference& reference) {
    return static_cast<HREFTYPE>(reference.index) | (reference.standard ? StandardReferenceBit : 0);
}

// Slots of an interface's function table, its bases' included; throws
// ComError(E_INVALIDARG) when its bases form a cycle.
std::size_t VtableSlots(const TypeReference& interfaceType);

// Names of types and members compare without regard to ASCII case.
inline bool SameName(std::u16string_view a, std::u16string_view b) {
    return EqualsIgnoringAsciiCase(a, b);
}

} // namespace orv::com::typelib
