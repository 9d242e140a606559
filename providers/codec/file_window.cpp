#include "file_window.h"

#include "orvcom/com_error.h"
#include "orvcom/text.h"

#include <algorithm>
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

FileWindow::FileWindow(com::files::ReadOnlyFile file) : file_(std::move(file)) {
    head_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(file_.size(), HeadSize)));
    ReadAt(file_, head_, 0);
}

Bytes FileWindow::Read(std::uint64_t offset, std::size_t count) {
    count = std::min(count, MaxRead);
    if (offset >= size())
        return {};
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size() - offset));
    if (offset + count <= head_.size())
        return Bytes(head_).subspan(static_cast<std::size_t>(offset), count);
    scratch_.resize(count);
    ReadAt(file_, scratch_, offset);
    return scratch_;
}

} // namespace orv::providers::codec
