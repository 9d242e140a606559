// The fields of a header as its bytes hold them: a view of bytes read from a
// file, and little- and big-endian numbers at an offset. Pure code, shared by
// the readers and by a host that reads a header itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace orv::providers::codec {

using Bytes = std::span<const std::uint8_t>;

// Little- and big-endian numbers from bytes known to be long enough.
inline std::uint32_t Le16(Bytes b, std::size_t at) {
    return b[at] | b[at + 1] << 8;
}
inline std::uint32_t Le32(Bytes b, std::size_t at) {
    return Le16(b, at) | static_cast<std::uint32_t>(Le16(b, at + 2)) << 16;
}
inline std::uint64_t Le64(Bytes b, std::size_t at) {
    return Le32(b, at) | static_cast<std::uint64_t>(Le32(b, at + 4)) << 32;
}
inline std::uint32_t Be32(Bytes b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// Whether bytes begin with the given signature.
inline bool StartsWith(Bytes b, std::string_view signature, std::size_t at = 0) {
    if (b.size() < at + signature.size())
        return false;
    for (std::size_t i = 0; i < signature.size(); ++i)
        if (b[at + i] != static_cast<std::uint8_t>(signature[i]))
            return false;
    return true;
}

} // namespace orv::providers::codec
