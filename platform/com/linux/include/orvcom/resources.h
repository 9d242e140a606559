// Module resources: data carried inside a shared object, found by type and
// id as on the Windows platform (string tables, version block, icons, type
// library, dialog descriptions). A module's resources are packed at build
// time into a directory that the module carries as an ELF note (section
// .note.orvrsrc, owner "ORVRSRC"): the loader maps notes and lists them in
// the program headers, so they are found in the running module without
// touching its file, and in a file without loading it.
#pragma once

#include "orvcom/files.h"
#include "orvcom/types.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orv::com::resources {

// Resource type names. Numbered Windows types keep their names in text form.
inline constexpr std::u16string_view String = u"STRING";   // UTF-8 text of one string id
inline constexpr std::u16string_view Version = u"VERSION"; // key=value lines
inline constexpr std::u16string_view TypeLib = u"TYPELIB"; // type library image
inline constexpr std::u16string_view Icon = u"ICON";       // .ico image
inline constexpr std::u16string_view Dialog = u"DIALOG";   // dialog description

// A resource to pack, as the build step names it.
struct Resource {
    std::u16string type;
    std::uint32_t id = 0;
    std::vector<std::byte> data;
};

class ORV_API Directory {
public:
    // Throws ComError(E_FAIL) for bytes that are not a resource directory.
    // The directory refers into bytes; they must outlive it.
    static Directory Parse(std::span<const std::byte> bytes);
    // Adds the entries of one more directory, as Parse reads it; a type and
    // id that is already present throws ComError(E_FAIL).
    void Append(std::span<const std::byte> bytes);

    std::optional<std::span<const std::byte>> Find(std::u16string_view type,
                                                   std::uint32_t id) const;
    bool empty() const { return entries_.empty(); }

private:
    struct Entry {
        std::u16string type;
        std::uint32_t id;
        std::span<const std::byte> data;
    };
    std::vector<Entry> entries_;
};

// The bytes of a directory holding resources, and the whole ELF note
// (header, owner name, directory, padding) that a module carries. Both throw
// ComError(E_INVALIDARG) for a duplicate type and id or an oversized entry.
ORV_API std::vector<std::byte> PackDirectory(const std::vector<Resource>& resources);
ORV_API std::vector<std::byte> PackModuleNote(const std::vector<Resource>& resources);

// The resources of the running module that contains address; empty when it
// carries none. Throws ComError(E_FAIL) when no loaded module contains it.
ORV_API Directory OfModule(const void* address);

// The text of string resource id of the module that contains address;
// nullopt when the module carries no such string.
ORV_API std::optional<std::u16string> StringOf(const void* address, std::uint32_t id);

// The resources of a shared object on disk, read without loading it; the
// bytes stay with the object, which can be moved but not copied.
class ORV_API FileResources {
public:
    explicit FileResources(std::vector<std::vector<std::byte>> directories);
    FileResources(FileResources&&) noexcept = default;
    FileResources& operator=(FileResources&&) noexcept = default;
    FileResources(const FileResources&) = delete;
    FileResources& operator=(const FileResources&) = delete;

    const Directory& directory() const { return directory_; }

private:
    std::vector<std::vector<std::byte>> bytes_;
    Directory directory_;
};
// The file of a module, opened to read its resources: only a regular file,
// opened without blocking, so that a FIFO or device named by the path fails
// at once. Throws ComError(TYPE_E_CANTLOADLIBRARY) naming the file otherwise.
ORV_API files::ReadOnlyFile OpenModuleFile(const std::filesystem::path& path);
// Throws ComError(TYPE_E_CANTLOADLIBRARY) when the file cannot be read, is
// not a well-formed 64-bit little-endian ELF file or its notes exceed 16 MB.
ORV_API FileResources OfFile(const std::filesystem::path& path);
ORV_API FileResources OfFile(const files::ReadOnlyFile& file, const std::filesystem::path& path);

} // namespace orv::com::resources
