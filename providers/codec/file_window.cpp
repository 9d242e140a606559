#include "file_window.h"

#include "orvcom/com_error.h"
#include "orvcom/text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace orv::providers::codec {

namespace {

// Fills as much of the buffer as the file holds at offset; a read cut short
// by a signal goes on where it stopped.
std::size_t ReadAt(int fd, std::uint8_t* buffer, std::size_t count, std::uint64_t offset) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got =
            ::pread(fd, buffer + done, count - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw com::ComError(CTL_E_PATHFILEACCESSERROR, com::Utf8ToUtf16(std::strerror(errno)));
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

} // namespace

FileWindow::FileWindow(com::FileDescriptor file, std::uint64_t size)
    : file_(std::move(file)), size_(size) {
    head_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size_, MaxRead)));
    head_.resize(ReadAt(file_.get(), head_.data(), head_.size(), 0));
}

Bytes FileWindow::Read(std::uint64_t offset, std::size_t count) {
    count = std::min(count, MaxRead);
    if (offset >= size_)
        return {};
    count = static_cast<std::size_t>(std::min<std::uint64_t>(count, size_ - offset));
    if (offset + count <= head_.size())
        return Bytes(head_).subspan(static_cast<std::size_t>(offset), count);
    scratch_.resize(count);
    return Bytes(scratch_.data(), ReadAt(file_.get(), scratch_.data(), count, offset));
}

} // namespace orv::providers::codec
