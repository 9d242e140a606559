#include "orvcom/files.h"

#include "orvcom/file_descriptor.h"
#include "orvcom/text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::optional<std::string> ReadWholeFile(std::u16string_view path, std::size_t maxBytes,
                                         ReadFailure& failure) {
    const auto systemPath = SystemPath(path);
    if (!systemPath) {
        failure = {ReadFailure::NotFound, {}};
        return std::nullopt;
    }
    const FileDescriptor file = OpenForReading(*systemPath);
    if (!file.valid()) {
        const int error = errno;
        failure = {error == ENOENT || error == ENOTDIR ? ReadFailure::NotFound
                                                       : ReadFailure::CannotOpen,
                   std::strerror(error)};
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        failure = {ReadFailure::CannotOpen, std::strerror(errno)};
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        failure = {ReadFailure::NotRegular, {}};
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        failure = {ReadFailure::TooLarge, {}};
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            failure = {ReadFailure::CannotRead, std::strerror(errno)};
            return std::nullopt;
        }
        if (got == 0)
            return text;
        text.append(chunk, static_cast<std::size_t>(got));
        if (text.size() > maxBytes) {
            failure = {ReadFailure::TooLarge, {}};
            return std::nullopt;
        }
    }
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
