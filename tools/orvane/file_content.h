// What an audio file holds, told by the signature at its start: describe
// takes the type from the name's extension, as the component does, and
// notes where the content is of another type.
#pragma once

#include "orvane/orvane.h"

#include <optional>
#include <string>
#include <string_view>

namespace orv::cli {

// What a WAV file's fmt chunk says, when it is the first chunk, as it is in
// nearly every file: the coding (an extensible format's sub-format), the
// byte rate and the bits of a sample.
struct WaveHead {
    LONG formatTag;
    LONG bytesPerSecond;
    LONG bitsPerSample;
};

struct FileContent {
    std::string_view name; // for example "Ogg audio" or "MPEG Layer 3 (MP3) audio"
    LONG formatTypes;      // the format types it fits, as enFormatType bits
    std::optional<WaveHead> wave = std::nullopt;
};

// Nothing when the start of the file matches no signature or cannot be read.
std::optional<FileContent> ContentOf(const std::string& file);

} // namespace orv::cli
