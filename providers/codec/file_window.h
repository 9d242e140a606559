// An open audio file as the readers see it: its size, known from its open,
// and its first bytes, read once and shared by every reader: the lead at
// once, which tells every container by its signature, and the rest of the
// head when a reader first needs any of it (a WAV or ASF header mostly lies
// within the lead; a search for Ogg pages or MPEG frames needs the head).
// Bytes beyond the head are read on request, a bounded few at a time, so
// that no reader ever reads or allocates by what a header claims.
//
// Every read is checked against the size the open saw: a read that returns
// less than the file held then means that the file was cut or replaced while
// it was read, and throws FileChanged, so that no answer mixes the size of
// one file with the content of another.
#pragma once

#include "bytes.h"
#include "orvcom/files.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace orv::providers::codec {

struct FileChanged {};

class FileWindow {
public:
    // The sizes of the lead, read at once, and of the head.
    static constexpr std::size_t LeadSize = 4 * 1024;
    static constexpr std::size_t HeadSize = 64 * 1024;
    // The largest request of Read.
    static constexpr std::size_t MaxRead = 2 * HeadSize;

    explicit FileWindow(com::files::ReadOnlyFile file);

    std::uint64_t size() const { return file_.size(); }
    // The first min(size, LeadSize) bytes.
    Bytes lead() const { return {headBytes_.get(), std::min(headSize_, LeadSize)}; }
    // The first min(size, HeadSize) bytes.
    Bytes head();
    // Up to count (at most MaxRead) bytes at offset; fewer where the file
    // ends, none beyond it. Valid until the next Read.
    Bytes Read(std::uint64_t offset, std::size_t count);

private:
    com::files::ReadOnlyFile file_;
    std::size_t headSize_;
    std::unique_ptr<std::uint8_t[]> headBytes_;
    std::size_t loaded_; // how many of the head's bytes have been read
    std::vector<std::uint8_t> scratch_;
};

// The first offset at or after from where the signature begins within the
// bytes, whole; none where it does not.
std::optional<std::size_t> FindSignature(Bytes bytes, std::string_view signature,
                                         std::size_t from = 0);

} // namespace orv::providers::codec
