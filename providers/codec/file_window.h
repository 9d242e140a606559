// An open audio file as the readers see it: its size, known from its open,
// and its first bytes, read once and shared by every reader. Bytes beyond
// them are read on request, a bounded few at a time, so that no reader ever
// reads or allocates by what a header claims.
//
// Every read is checked against the size the open saw: a read that returns
// less than the file held then means that the file was cut or replaced while
// it was read, and throws FileChanged, so that no answer mixes the size of
// one file with the content of another.
#pragma once

#include "bytes.h"
#include "orvcom/files.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orv::providers::codec {

struct FileChanged {};

class FileWindow {
public:
    // The size of the head, read at once.
    static constexpr std::size_t HeadSize = 64 * 1024;
    // The largest request of Read.
    static constexpr std::size_t MaxRead = 2 * HeadSize;

    explicit FileWindow(com::files::ReadOnlyFile file);

    std::uint64_t size() const { return file_.size(); }
    // The first min(size, HeadSize) bytes.
    Bytes head() const { return head_; }
    // Up to count (at most MaxRead) bytes at offset; fewer where the file
    // ends, none beyond it. Valid until the next Read.
    Bytes Read(std::uint64_t offset, std::size_t count);

private:
    com::files::ReadOnlyFile file_;
    std::vector<std::uint8_t> head_;
    std::vector<std::uint8_t> scratch_;
};

} // namespace orv::providers::codec
