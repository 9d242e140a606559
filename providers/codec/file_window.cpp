#include "file_window.h"

#include "orvcom/com_error.h"
#include "orvcom/text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace orv::providers::codec {

namespace {

// Fills the buffer from offset, which the file held in full at its open.
void ReadAt(const com::files::ReadOnlyFile& file, std::span<std::uint8_t> buffer,
            std::uint64_t offset) {
    std::string reason;
    const auto got = file.ReadAt(offset, buffer, reason);
    if (!got)
        throw com::ComError(CTL_E_PATHFILEACCESSERROR, com::Utf8ToUtf16(reason));
    if (*got < buffer.size())
        throw FileChanged{};
}

} // namespace

FileWindow::FileWindow(com::files::ReadOnlyFile file)
    : file_(std::move(file)),
      headSize_(static_cast<std::size_t>(std::min<std::uint64_t>(file_.size(), HeadSize))),
      // Left unset: the read fills every byte or throws.
      headBytes_(std::make_unique_for_overwrite<std::uint8_t[]>(headSize_)),
      loaded_(lead().size()) {
    ReadAt(file_, {headBytes_.get(), loaded_}, 0);
}

Bytes FileWindow::head() {
    if (loaded_ < headSize_) {
        ReadAt(file_, {headBytes_.get() + loaded_, headSize_ - loaded_}, loaded_);
        loaded_ = headSize_;
    }
    return {headBytes_.get(), headSize_};
}

Bytes FileWindow::Read(std::uint64_t offset, std::size_t count) {
    count = std::min(count, MaxRead);
    if (offset >= size())
        return {};
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size() - offset));
    if (offset + count <= headSize_) {
        const Bytes read = offset + count <= loaded_ ? Bytes(headBytes_.get(), loaded_) : head();
        return read.subspan(static_cast<std::size_t>(offset), count);
    }
    scratch_.resize(count);
    ReadAt(file_, scratch_, offset);
    return scratch_;
}

std::optional<std::size_t> FindSignature(Bytes bytes, std::string_view signature,
                                         std::size_t from) {
    if (signature.empty() || bytes.size() < signature.size())
        return std::nullopt;
    // The C library's byte search skips along to each candidate first byte.
    const std::size_t last = bytes.size() - signature.size();
    const auto first = static_cast<std::uint8_t>(signature[0]);
    while (from <= last) {
        const void* found = std::memchr(bytes.data() + from, first, last + 1 - from);
        if (!found)
            return std::nullopt;
        const auto at =
            static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) - bytes.data());
        if (std::memcmp(bytes.data() + at + 1, signature.data() + 1, signature.size() - 1) == 0)
            return at;
        from = at + 1;
    }
    return std::nullopt;
}

} // namespace orv::providers::codec
