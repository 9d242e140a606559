#include "orvcom/com_error.h"
#include "orvcom/file_descriptor.h"
#include "orvcom/text.h"
#include "profile_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::providers {

namespace {

[[noreturn]] void Fail(com::RuntimeError error, const std::string& path,
                       const std::string& reason) {
    com::ThrowRuntimeErrorAbout(error,
                                u"'" + com::PathToUtf16(path) + u"' " + com::Utf8ToUtf16(reason));
}

[[noreturn]] void FailAccess(const std::string& path, const std::string& reason) {
    Fail(com::RuntimeError::PathFileAccessError, path, reason);
}

[[noreturn]] void FailTooLarge(const std::string& path) {
    throw com::ComError(E_FAIL, u"The profile file '" + com::PathToUtf16(path) +
                                    u"' is larger than " + com::DecimalText(MaxProfileFileSize) +
                                    u" bytes, the most a profile file may hold");
}

} // namespace

std::string ReadProfileFile(const std::string& utf8Path) {
    // Non-blocking so that a FIFO named by mistake cannot stall the open.
    const com::FileDescriptor file(
        ::open(utf8Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            Fail(com::RuntimeError::FileNotFound, utf8Path, "does not exist");
        FailAccess(utf8Path, std::string("cannot be opened: ") + std::strerror(error));
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        FailAccess(utf8Path, std::string("cannot be examined: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode))
        FailAccess(utf8Path, "is not a regular file");
    if (static_cast<std::uintmax_t>(info.st_size) > MaxProfileFileSize)
        FailTooLarge(utf8Path);

    // Checked again while reading: the file may grow after fstat.
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            FailAccess(utf8Path, std::string("cannot be read: ") + std::strerror(errno));
        if (got == 0)
            break;
        text.append(chunk, static_cast<std::size_t>(got));
        if (text.size() > MaxProfileFileSize)
            FailTooLarge(utf8Path);
    }
    return text;
}

} // namespace orv::providers
