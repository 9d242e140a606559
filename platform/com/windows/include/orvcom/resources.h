// Module resources, read through the system's resource functions. The string
// table is the system's STRINGTABLE; the other types are named resource types
// that the module's .rc file declares (resources/orvcore1.rc).
#pragma once

#include "orvcom/types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orv::com::resources {

inline constexpr std::u16string_view TypeLib = u"TYPELIB";   // the standard type library
inline constexpr std::u16string_view Icon = u"ICONFILE";     // .ico image, whole
inline constexpr std::u16string_view Dialog = u"DIALOGTEXT"; // dialog description

// The resources of one loaded module; the bytes it finds stay mapped while
// the module is loaded.
class Directory {
public:
    explicit Directory(HMODULE module) : module_(module) {}
    std::optional<std::span<const std::byte>> Find(std::u16string_view type,
                                                   std::uint32_t id) const;

private:
    HMODULE module_;
};

// The resources of the loaded module that contains address. Throws
// ComError(E_FAIL) when no loaded module contains it.
Directory OfModule(const void* address);

// The text of string resource id of the module that contains address;
// nullopt when the module carries no such string.
std::optional<std::u16string> StringOf(const void* address, std::uint32_t id);

} // namespace orv::com::resources
