// The ELF note that carries a module's resource directory (owner
// "ORVRESOURCE", type 1), found in a running module through the loader's
// program headers, and in a file through the program headers it stores.
#include "orvcom/com_error.h"
#include "orvcom/resources.h"
#include "orvcom/text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <elf.h>
#include <limits>
#include <link.h>

namespace orv::com::resources {

static_assert(std::endian::native == std::endian::little,
              "ELF headers are read in the host's byte order");

namespace {
constexpr char Owner[] = "ORVRESOURCE"; // with its NUL, 12 bytes
constexpr std::uint32_t OwnerSize = sizeof Owner;
constexpr std::uint32_t NoteType = 1;
constexpr std::size_t NoteHeaderSize = 12;

std::uint32_t ReadU32(std::span<const std::byte> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

void AppendU32(std::vector<std::byte>& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::byte>(value >> (8 * i)));
}

// Sizes stay below the segment size plus one alignment, so this cannot wrap.
std::size_t RoundUp(std::size_t n, std::size_t alignment) {
    return (n + alignment - 1) / alignment * alignment;
}

// The resource directories among the notes of one PT_NOTE segment whose
// notes are padded to `alignment` (4 or 8). Returns false for a segment
// whose notes do not fit inside it.
bool FindResourceNotes(std::span<const std::byte> segment, std::size_t alignment,
                       std::vector<std::span<const std::byte>>& directories) {
    std::size_t at = 0;
    while (at < segment.size()) {
        if (segment.size() - at < NoteHeaderSize)
            return false;
        const std::size_t nameSize = ReadU32(segment, at);
        const std::size_t descSize = ReadU32(segment, at + 4);
        const std::uint32_t type = ReadU32(segment, at + 8);
        const std::size_t name = at + NoteHeaderSize;
        if (nameSize > segment.size() - name)
            return false;
        const std::size_t desc = RoundUp(name + nameSize, alignment);
        if (desc > segment.size() || descSize > segment.size() - desc)
            return false;
        if (type == NoteType && nameSize == OwnerSize &&
            std::memcmp(segment.data() + name, Owner, OwnerSize) == 0)
            directories.push_back(segment.subspan(desc, descSize));
        at = RoundUp(desc + descSize, alignment);
    }
    return true;
}

// A note that reads the same under either padding rule: its header and
// 12-byte owner name end on an 8-byte boundary and its end is padded to 8.
std::vector<std::byte> WrapInNote(std::span<const std::byte> directory) {
    if (directory.size() > std::numeric_limits<std::uint32_t>::max())
        throw ComError(E_INVALIDARG, u"The resources are too large to pack");
    std::vector<std::byte> note;
    AppendU32(note, OwnerSize);
    AppendU32(note, static_cast<std::uint32_t>(directory.size()));
    AppendU32(note, NoteType);
    const auto owner = std::as_bytes(std::span(Owner));
    note.insert(note.end(), owner.begin(), owner.end());
    note.insert(note.end(), directory.begin(), directory.end());
    note.resize(RoundUp(note.size(), 8));
    return note;
}

std::size_t NoteAlignment(const ElfW(Phdr) & header) {
    return header.p_align == 8 ? 8 : 4;
}

struct ModuleSearch {
    std::uintptr_t address = 0;
    bool found = false;
    bool damaged = false;
    std::vector<std::span<const std::byte>> directories;
};

int VisitModule(dl_phdr_info* info, std::size_t, void* data) noexcept {
    auto& search = *static_cast<ModuleSearch*>(data);
    bool contains = false;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum && !contains; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
        contains = header.p_type == PT_LOAD && search.address >= start &&
                   search.address - start < header.p_memsz;
    }
    if (!contains)
        return 0;
    search.found = true;
    try {
        for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
            const ElfW(Phdr)& header = info->dlpi_phdr[i];
            if (header.p_type != PT_NOTE)
                continue;
            const std::span segment(
                reinterpret_cast<const std::byte*>(info->dlpi_addr + header.p_vaddr),
                header.p_memsz);
            search.damaged |=
                !FindResourceNotes(segment, NoteAlignment(header), search.directories);
        }
    } catch (...) {
        search.damaged = true;
    }
    return 1;
}

[[noreturn]] void CannotRead(const std::filesystem::path& path, std::u16string_view why) {
    throw ComError(TYPE_E_CANTLOADLIBRARY, PathText(path) + u": " + std::u16string(why));
}

// The notes of a module are a small part of it; a file that claims more is
// refused before anything is read.
constexpr std::uint64_t MaxNoteBytes = 16 * 1024 * 1024;

class FileReader {
public:
    FileReader(const files::ReadOnlyFile& file, const std::filesystem::path& path)
        : file_(file), path_(path) {}

    std::vector<std::byte> read(std::uint64_t offset, std::uint64_t size) const {
        if (offset > file_.size() || size > file_.size() - offset)
            CannotRead(path_, u"is truncated or points outside itself");
        std::vector<std::byte> bytes(size);
        std::string reason;
        const auto got = file_.ReadAt(
            offset, std::span(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size()), reason);
        if (!got)
            CannotRead(path_, u"cannot be read: " + Utf8ToUtf16(reason));
        if (*got != size)
            CannotRead(path_, u"was cut short while it was read");
        return bytes;
    }

    std::uint64_t size() const { return file_.size(); }

    template <class Record> Record record(std::uint64_t offset) const {
        const auto bytes = read(offset, sizeof(Record));
        Record value;
        std::memcpy(&value, bytes.data(), sizeof value);
        return value;
    }

private:
    const files::ReadOnlyFile& file_;
    const std::filesystem::path& path_;
};
} // namespace

Directory OfModule(const void* address) {
    ModuleSearch search;
    search.address = reinterpret_cast<std::uintptr_t>(address);
    dl_iterate_phdr(&VisitModule, &search);
    if (!search.found)
        throw ComError(E_FAIL, u"No loaded module contains that address");
    if (search.damaged)
        throw ComError(E_FAIL, u"The module's notes are damaged");
    Directory directory;
    for (const auto& bytes : search.directories)
        directory.Append(bytes);
    return directory;
}

std::optional<std::u16string> StringOf(const void* address, std::uint32_t id) {
    const auto data = OfModule(address).Find(String, id);
    if (!data)
        return std::nullopt;
    return Utf8ToUtf16(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()));
}

FileResources::FileResources(std::vector<std::vector<std::byte>> directories)
    : bytes_(std::move(directories)) {
    for (const auto& bytes : bytes_)
        directory_.Append(bytes);
}

files::ReadOnlyFile OpenModuleFile(const std::filesystem::path& path) {
    files::OpenFailure failure{};
    std::optional<files::ReadOnlyFile> file = files::OpenReadOnly(PathText(path), failure);
    if (file)
        return std::move(*file);
    switch (failure.kind) {
    case files::OpenFailure::NotFound:
        CannotRead(path, u"does not exist");
    case files::OpenFailure::Folder:
        CannotRead(path, u"is a folder");
    case files::OpenFailure::NotRegular:
        CannotRead(path, u"is not a regular file");
    case files::OpenFailure::CannotOpen:
        break;
    }
    CannotRead(path, u"cannot be opened: " + Utf8ToUtf16(failure.reason));
}

FileResources OfFile(const std::filesystem::path& path) {
    return OfFile(OpenModuleFile(path), path);
}

FileResources OfFile(const files::ReadOnlyFile& opened, const std::filesystem::path& path) {
    const FileReader file(opened, path);
    const auto header = file.record<Elf64_Ehdr>(0);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        CannotRead(path, u"is not an ELF file");
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB)
        CannotRead(path, u"is not a 64-bit little-endian ELF file");
    if (header.e_phnum != 0 && header.e_phentsize != sizeof(Elf64_Phdr))
        CannotRead(path, u"has program headers of an unknown size");
    if (header.e_phoff > file.size() ||
        header.e_phnum > (file.size() - header.e_phoff) / sizeof(Elf64_Phdr))
        CannotRead(path, u"has program headers outside the file");
    std::vector<std::vector<std::byte>> directories;
    std::uint64_t noteBytes = 0;
    const auto programs = file.read(header.e_phoff, header.e_phnum * sizeof(Elf64_Phdr));
    for (Elf64_Half i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr program;
        std::memcpy(&program, programs.data() + i * sizeof program, sizeof program);
        if (program.p_type != PT_NOTE)
            continue;
        noteBytes += std::min(program.p_filesz, MaxNoteBytes + 1);
        if (noteBytes > MaxNoteBytes)
            CannotRead(path, u"has notes larger than 16 MB");
        const auto segment = file.read(program.p_offset, program.p_filesz);
        std::vector<std::span<const std::byte>> found;
        if (!FindResourceNotes(segment, NoteAlignment(program), found))
            CannotRead(path, u"has damaged notes");
        for (const auto& bytes : found)
            directories.emplace_back(bytes.begin(), bytes.end());
    }
    try {
        return FileResources(std::move(directories));
    } catch (const ComError& error) {
        CannotRead(path, error.description());
    }
}

std::vector<std::byte> PackModuleNote(const std::vector<Resource>& resources) {
    return WrapInNote(PackDirectory(resources));
}

} // namespace orv::com::resources
