// Opening a file for the readers: the checks the file system can answer
// (missing, unreadable, a folder, a device, empty), then the container told
// from the first bytes, read once for every reader.
#include "audio_file_reading.h"

#include "audio_file_formats.h"
#include "orvcom/com_error.h"
#include "orvcom/file_descriptor.h"
#include "orvcom/text.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace orv::providers::codec {

namespace {

constexpr HRESULT BadFileName = RuntimeErrorStatus(com::RuntimeError::BadFileName);

// Error descriptions travel as NUL-terminated text: a NUL of the path is shown as \0.
std::u16string Printable(const std::string& utf8Path) {
    std::u16string shown;
    for (const char16_t c : com::PathToUtf16(utf8Path))
        shown += c == u'\0' ? std::u16string(u"\\0") : std::u16string(1, c);
    return shown;
}

[[noreturn]] void Fail(HRESULT status, const std::string& utf8Path, std::u16string_view fault) {
    throw com::ComError(status, u"Cannot read the audio file '" + Printable(utf8Path) + u"': " +
                                    std::u16string(fault));
}

std::u16string SystemText(int error) {
    return com::Utf8ToUtf16(std::strerror(error));
}

// Non-blocking, so that a named pipe cannot stall the open; it is refused
// below. The one fstat gives the size every reader is bounded by.
struct OpenFile {
    com::FileDescriptor descriptor;
    std::uint64_t size;
};

OpenFile OpenForReading(const std::string& utf8Path) {
    if (utf8Path.empty())
        Fail(CTL_E_FILENOTFOUND, utf8Path, u"no file name was given");
    // The C library would stop at the NUL and open a different file.
    if (utf8Path.find('\0') != std::string::npos)
        Fail(BadFileName, utf8Path, u"the file name holds a NUL character");
    com::FileDescriptor file(open(utf8Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!file.valid()) {
        const int error = errno;
        Fail(error == ENOENT || error == ENOTDIR ? CTL_E_FILENOTFOUND : CTL_E_PATHFILEACCESSERROR,
             utf8Path, SystemText(error));
    }
    struct stat status {};
    const bool statFailed = fstat(file.get(), &status) != 0;
    const int statError = errno;
    if (statFailed || !S_ISREG(status.st_mode))
        Fail(CTL_E_PATHFILEACCESSERROR, utf8Path,
             statFailed                ? SystemText(statError)
             : S_ISDIR(status.st_mode) ? u"it is a folder, not a file"
                                       : u"it is not a regular file");
    if (status.st_size == 0)
        Fail(RuntimeErrorStatus(com::RuntimeError::InvalidFileFormat), utf8Path,
             u"the file is empty");
    return {std::move(file), static_cast<std::uint64_t>(status.st_size)};
}

// Checked in this order: the RIFF, Ogg and ASF signatures are exact, while
// MPEG audio is recognised by a frame sync that other data can happen to hold.
std::optional<StreamProperties> ReadContainer(FileWindow& file) {
    if (IsWaveFile(file.head()))
        return ReadWaveFile(file);
    if (IsOggVorbisFile(file.head()))
        return ReadOggVorbisFile(file);
    if (IsAsfFile(file.head()))
        return ReadAsfFile(file);
    return ReadMpegFile(file);
}

} // namespace

StreamProperties ReadAudioFile(const std::string& utf8Path) {
    OpenFile opened = OpenForReading(utf8Path);
    std::optional<StreamProperties> properties;
    try {
        FileWindow file(std::move(opened.descriptor), opened.size);
        properties = ReadContainer(file);
    } catch (const com::ComError& error) {
        Fail(error.status(), utf8Path, error.description());
    }
    if (!properties)
        Fail(RuntimeErrorStatus(com::RuntimeError::InvalidFileFormat), utf8Path,
             u"its content is none of WAV, MPEG audio, Ogg Vorbis or ASF (WMA)");
    return *properties;
}

[[noreturn]] void ThrowInvalidFormat(std::u16string_view what) {
    com::ThrowRuntimeError(com::RuntimeError::InvalidFileFormat, std::u16string(what));
}

} // namespace orv::providers::codec
