// Owner of one POSIX file descriptor: closed when the owner goes, unless it
// was handed on.
#pragma once

#include <unistd.h>
#include <utility>

namespace orv::com {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.detach()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~FileDescriptor() { reset(); }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // For a callee that takes the descriptor over.
    [[nodiscard]] int detach() { return std::exchange(fd_, -1); }
    void reset() {
        if (fd_ >= 0)
            ::close(detach());
    }
    // Closes now, reporting whether buffered writes reached the file.
    bool close() { return ::close(detach()) == 0; }

private:
    int fd_;
};

} // namespace orv::com
