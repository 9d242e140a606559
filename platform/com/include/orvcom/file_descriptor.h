// Owner of one POSIX file descriptor: closed when the owner goes, unless it
// was handed on.
#pragma once

#include <unistd.h>
#include <utility>

namespace orv::com {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // For a callee that takes the descriptor over.
    int release() { return std::exchange(fd_, -1); }
    // Closes now, reporting whether buffered writes reached the file.
    bool close() { return ::close(release()) == 0; }

private:
    int fd_;
};

} // namespace orv::com
