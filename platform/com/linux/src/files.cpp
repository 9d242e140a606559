#include "orvcom/files.h"

#include "orvcom/file_descriptor.h"
#include "orvcom/text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace orv::com::files {

namespace {

// A NUL inside would make the system see a shorter, different path.
std::optional<std::string> SystemPath(std::u16string_view path) {
    if (path.empty() || path.find(u'\0') != std::u16string_view::npos)
        return std::nullopt;
    return Utf16ToPath(path);
}

FileDescriptor OpenForReading(const std::string& path) {
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
}

} // namespace

std::u16string_view PathSeparators() {
    return u"/";
}

bool IsRegularFile(std::u16string_view path) {
    const auto systemPath = SystemPath(path);
    struct stat info {};
    return systemPath && ::stat(systemPath->c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<std::uint64_t> ReadableFileSize(std::u16string_view path) {
    // Asked of the file system by name, without opening: a FIFO planted under
    // the name cannot stall it, and the one open of the file is left to its reader.
    const auto systemPath = SystemPath(path);
    struct stat info {};
    if (!systemPath || ::stat(systemPath->c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        ::faccessat(AT_FDCWD, systemPath->c_str(), R_OK, AT_EACCESS) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

std::optional<ReadOnlyFile> OpenReadOnly(std::u16string_view path, OpenFailure& failure) {
    const auto systemPath = SystemPath(path);
    if (!systemPath) {
        failure = {OpenFailure::NotFound, std::strerror(ENOENT)};
        return std::nullopt;
    }
    FileDescriptor file = OpenForReading(*systemPath);
    if (!file.valid()) {
        const int error = errno;
        failure = {error == ENOENT || error == ENOTDIR ? OpenFailure::NotFound
                                                       : OpenFailure::CannotOpen,
                   std::strerror(error)};
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        failure = {OpenFailure::CannotOpen, std::strerror(errno)};
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        failure = {S_ISDIR(info.st_mode) ? OpenFailure::Folder : OpenFailure::NotRegular, {}};
        return std::nullopt;
    }
    return ReadOnlyFile(file.detach(), static_cast<std::uint64_t>(info.st_size));
}

ReadOnlyFile::ReadOnlyFile(ReadOnlyFile&& other) noexcept
    : handle_(std::exchange(other.handle_, -1)), size_(other.size_) {}

ReadOnlyFile::~ReadOnlyFile() {
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_));
}

std::optional<std::size_t> ReadOnlyFile::ReadAt(std::uint64_t offset,
                                                std::span<std::uint8_t> buffer,
                                                std::string& reason) const {
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t got = ::pread(static_cast<int>(handle_), buffer.data() + done,
                                    buffer.size() - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason = std::strerror(errno);
            return std::nullopt;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

bool AppendToFile(std::u16string_view path, std::string_view bytes) {
    const auto systemPath = SystemPath(path);
    if (!systemPath)
        return false;
    const FileDescriptor file(
        ::open(systemPath->c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644));
    return file.valid() &&
           ::write(file.get(), bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

} // namespace orv::com::files
