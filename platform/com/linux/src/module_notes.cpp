#include "module_notes.h"

#include "orvcom/com_error.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace orv::com::resources {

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
} // namespace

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

} // namespace orv::com::resources
