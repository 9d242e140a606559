// Module resources: data carried inside a shared object, found by type and
// id as on the Windows platform (string tables, version block, icons, type
// library, dialog descriptions). A module's resources are packed at build
// time into one directory that lives in an ELF section of its own, so they
// can be read from the running module or from the file without loading it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvcom/types.h"

namespace orv::com::resources {

// Resource type names. Numbered Windows types keep their names in text form.
inline constexpr std::u16string_view String = u"STRING";   // UTF-8 text of one string id
inline constexpr std::u16string_view Version = u"VERSION"; // key=value lines
inline constexpr std::u16string_view TypeLib = u"TYPELIB"; // type library image
inline constexpr std::u16string_view Icon = u"ICON";       // .ico image
inline constexpr std::u16string_view Dialog = u"DIALOG";   // dialog description

class ORV_API Directory {
public:
    // Throws ComError(E_FAIL) for bytes that are not a resource directory.
    static Directory Parse(std::span<const std::byte> bytes);

    std::optional<std::span<const std::byte>> Find(std::u16string_view type, std::uint32_t id) const;

private:
    struct Entry {
        std::u16string type;
        std::uint32_t id;
        std::span<const std::byte> data;
    };
    std::vector<Entry> entries_;
};

// The resources of the running module that contains address; empty when it
// carries none.
ORV_API Directory OfModule(const void* address);
// The resources of a shared object on disk, read without loading it. Throws
// ComError(TYPE_E_CANTLOADLIBRARY) when the file cannot be read; the bytes
// are kept alive by the returned directory's owner.
struct FileResources {
    std::vector<std::byte> bytes;
    Directory directory;
};
ORV_API FileResources OfFile(const std::filesystem::path& path);

} // namespace orv::com::resources
