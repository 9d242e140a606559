// A whole file's content, on the platform's read-only files.
#include "orvcom/files.h"

#include <cstdint>

namespace orv::com::files {

std::optional<std::string> ReadWholeFile(std::u16string_view path, std::size_t maxBytes,
                                         ReadFailure& failure) {
    OpenFailure openFailure{};
    const std::optional<ReadOnlyFile> file = OpenReadOnly(path, openFailure);
    if (!file) {
        switch (openFailure.kind) {
        case OpenFailure::NotFound:
            failure = {ReadFailure::NotFound, openFailure.reason};
            break;
        case OpenFailure::CannotOpen:
            failure = {ReadFailure::CannotOpen, openFailure.reason};
            break;
        case OpenFailure::Folder:
            failure = {ReadFailure::Folder, {}};
            break;
        case OpenFailure::NotRegular:
            failure = {ReadFailure::NotRegular, {}};
            break;
        }
        return std::nullopt;
    }
    if (file->size() > maxBytes) {
        failure = {ReadFailure::TooLarge, {}};
        return std::nullopt;
    }
    // To the end, not to the size of the open: the file may have grown since.
    std::string text;
    text.reserve(static_cast<std::size_t>(file->size()));
    std::uint8_t chunk[64 * 1024];
    for (;;) {
        std::string reason;
        const std::optional<std::size_t> got = file->ReadAt(text.size(), chunk, reason);
        if (!got) {
            failure = {ReadFailure::CannotRead, reason};
            return std::nullopt;
        }
        if (*got == 0)
            return text;
        text.append(reinterpret_cast<const char*>(chunk), *got);
        if (text.size() > maxBytes) {
            failure = {ReadFailure::TooLarge, {}};
            return std::nullopt;
        }
    }
}

} // namespace orv::com::files
