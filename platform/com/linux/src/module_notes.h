// The ELF note that carries a module's resource directory.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace orv::com::resources {

// The resource directories among the notes of one PT_NOTE segment whose
// notes are padded to `alignment` (4 or 8). Returns false for a segment
// whose notes do not fit inside it.
bool FindResourceNotes(std::span<const std::byte> segment, std::size_t alignment,
                       std::vector<std::span<const std::byte>>& directories);

// A note that reads the same under either padding rule: its header and
// 12-byte owner name end on an 8-byte boundary and its end is padded to 8.
std::vector<std::byte> WrapInNote(std::span<const std::byte> directory);

} // namespace orv::com::resources
