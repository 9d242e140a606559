// Opening a file for the readers: the checks the file system can answer
// (missing, unreadable, a folder, a device, empty), then the container told
// from the first bytes, read once for every reader. The open never waits: a
// named pipe under the name is refused, not read.
#include "audio_file_reading.h"

#include "audio_file_formats.h"
#include "orvcom/com_error.h"
#include "orvcom/files.h"
#include "orvcom/text.h"

#include <optional>
#include <utility>

namespace orv::providers::codec {

namespace {

constexpr HRESULT BadFileName = RuntimeErrorStatus(com::RuntimeError::BadFileName);
// A file rewritten this often while it is read is not read at all.
constexpr int MaxReads = 3;

// Error descriptions travel as NUL-terminated text: a NUL of the path is shown as \0.
std::u16string Printable(std::u16string_view path) {
    std::u16string shown;
    for (const char16_t c : path)
        shown += c == u'\0' ? std::u16string(u"\\0") : std::u16string(1, c);
    return shown;
}

[[noreturn]] void Fail(HRESULT status, std::u16string_view path, std::u16string_view fault) {
    throw com::ComError(status, u"Cannot read the audio file '" + Printable(path) + u"': " +
                                    std::u16string(fault));
}

com::files::ReadOnlyFile OpenForReading(std::u16string_view path) {
    if (path.empty())
        Fail(CTL_E_FILENOTFOUND, path, u"no file name was given");
    // The system would stop at the NUL and open a different file.
    if (path.find(u'\0') != std::u16string_view::npos)
        Fail(BadFileName, path, u"the file name holds a NUL character");
    com::files::OpenFailure failure{};
    std::optional<com::files::ReadOnlyFile> file = com::files::OpenReadOnly(path, failure);
    if (!file) {
        switch (failure.kind) {
        case com::files::OpenFailure::NotFound:
            Fail(CTL_E_FILENOTFOUND, path, com::Utf8ToUtf16(failure.reason));
        case com::files::OpenFailure::CannotOpen:
            Fail(CTL_E_PATHFILEACCESSERROR, path, com::Utf8ToUtf16(failure.reason));
        case com::files::OpenFailure::Folder:
            Fail(CTL_E_PATHFILEACCESSERROR, path, u"it is a folder, not a file");
        case com::files::OpenFailure::NotRegular:
            Fail(CTL_E_PATHFILEACCESSERROR, path, u"it is not a regular file");
        }
    }
    return std::move(*file);
}

// Checked in this order: the RIFF and ASF signatures are exact at the start,
// an Ogg page has a checksum, while MPEG audio is recognised by frame syncs
// that other data can happen to hold.
std::optional<StreamProperties> ReadContainer(FileWindow& file) {
    if (IsWaveFile(file.lead()))
        return ReadWaveFile(file);
    if (IsAsfFile(file.lead()))
        return ReadAsfFile(file);
    if (auto ogg = ReadOggVorbisFile(file))
        return ogg;
    return ReadMpegFile(file);
}

} // namespace

StreamProperties ReadAudioFile(std::u16string_view path,
                               std::optional<com::files::ReadOnlyFile> opened) {
    for (int read = 1;; ++read) {
        com::files::ReadOnlyFile file = opened ? std::move(*opened) : OpenForReading(path);
        opened.reset();
        if (file.size() == 0)
            Fail(RuntimeErrorStatus(com::RuntimeError::InvalidFileFormat), path,
                 u"the file is empty");
        std::optional<StreamProperties> properties;
        try {
            FileWindow window(std::move(file));
            properties = ReadContainer(window);
        } catch (const FileChanged&) {
            if (read == MaxReads)
                Fail(CTL_E_PATHFILEACCESSERROR, path,
                     u"it changed each time it was read, " + com::DecimalText(MaxReads) +
                         u" times");
            continue;
        } catch (const com::ComError& error) {
            Fail(error.status(), path, error.description());
        }
        if (!properties)
            Fail(RuntimeErrorStatus(com::RuntimeError::InvalidFileFormat), path,
                 u"its content is none of WAV, MPEG audio, Ogg Vorbis or ASF (WMA)");
        return *properties;
    }
}

[[noreturn]] void ThrowInvalidFormat(std::u16string_view what) {
    com::ThrowRuntimeError(com::RuntimeError::InvalidFileFormat, std::u16string(what));
}

} // namespace orv::providers::codec
