// The few file operations the providers need, on the system's file API:
// paths are UTF-16 text, handed to the system as they are (no shell, no
// expansion); a text that cannot name a file (empty, or with a NUL inside)
// names none.
#pragma once

#include "orvcom/types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orv::com::files {

// The characters that end a folder name in a path.
ORV_API std::u16string_view PathSeparators();

ORV_API bool IsRegularFile(std::u16string_view path);

// The size of a regular file that this process may read. Never waits on a
// FIFO or device planted under the name: those give nullopt.
ORV_API std::optional<std::uint64_t> ReadableFileSize(std::u16string_view path);

struct ReadFailure {
    enum Kind { NotFound, NotRegular, CannotOpen, CannotRead, TooLarge } kind;
    std::string reason; // the system's text, for CannotOpen and CannotRead
};
// The whole content of the regular file at path, if it holds at most maxBytes
// (checked while reading too, since the file may grow). On failure, failure
// tells why and the result is nullopt.
ORV_API std::optional<std::string> ReadWholeFile(std::u16string_view path, std::size_t maxBytes,
                                                 ReadFailure& failure);

// Appends bytes in one write to the file at path, creating it, so that
// writes from several threads or processes never interleave.
ORV_API bool AppendToFile(std::u16string_view path, std::string_view bytes);

} // namespace orv::com::files
