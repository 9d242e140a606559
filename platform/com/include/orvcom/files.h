// The few file operations the providers need, on the system's file API:
// paths are UTF-16 text, handed to the system as they are (no shell, no
// expansion); a text that cannot name a file (empty, or with a NUL inside)
// names none.
#pragma once

#include "orvcom/types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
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
    enum Kind { NotFound, Folder, NotRegular, CannotOpen, CannotRead, TooLarge } kind;
    std::string reason; // the system's text, for CannotOpen and CannotRead
};
// The whole content of the regular file at path, if it holds at most maxBytes
// (checked while reading too, since the file may grow). On failure, failure
// tells why and the result is nullopt.
ORV_API std::optional<std::string> ReadWholeFile(std::u16string_view path, std::size_t maxBytes,
                                                 ReadFailure& failure);

class ReadOnlyFile;
struct OpenFailure {
    enum Kind { NotFound, CannotOpen, Folder, NotRegular } kind;
    std::string reason; // the system's text, for NotFound and CannotOpen
};
// Opens the regular file at path for reading. Opening never waits: a FIFO or
// device planted under the name is refused as NotRegular.
ORV_API std::optional<ReadOnlyFile> OpenReadOnly(std::u16string_view path, OpenFailure& failure);

// A regular file open for reading at any offset, with the size its open saw.
// Closed when it goes.
class ORV_API ReadOnlyFile {
public:
    ReadOnlyFile(ReadOnlyFile&& other) noexcept;
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;
    ~ReadOnlyFile();

    std::uint64_t size() const { return size_; }
    // Reads from offset until buffer is full or the file ends: the count
    // read, or nullopt with the system's text in reason.
    std::optional<std::size_t> ReadAt(std::uint64_t offset, std::span<std::uint8_t> buffer,
                                      std::string& reason) const;

private:
    friend std::optional<ReadOnlyFile> OpenReadOnly(std::u16string_view, OpenFailure&);
    ReadOnlyFile(std::intptr_t handle, std::uint64_t size) : handle_(handle), size_(size) {}

    std::intptr_t handle_; // the descriptor or HANDLE; -1 once handed on
    std::uint64_t size_;
};

// Appends bytes in one write to the file at path, creating it, so that
// writes from several threads or processes never interleave.
ORV_API bool AppendToFile(std::u16string_view path, std::string_view bytes);

} // namespace orv::com::files
