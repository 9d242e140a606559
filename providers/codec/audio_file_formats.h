// One reader per container. Each reads headers only, never the audio, and
// no more than a fixed few bytes wherever a header points; each throws
// com::ComError (invalid file format) for a file it cannot parse.
#pragma once

#include "file_window.h"
#include "stream_properties.h"

#include <optional>
#include <string_view>

namespace orv::providers::codec {

// The exact signatures at the start of the file.
bool IsWaveFile(Bytes head);
bool IsOggVorbisFile(Bytes head);
bool IsAsfFile(Bytes head);

StreamProperties ReadWaveFile(FileWindow& file);
StreamProperties ReadOggVorbisFile(FileWindow& file);
StreamProperties ReadAsfFile(FileWindow& file);
// MPEG audio has no signature of its own: none when the file holds neither
// an ID3v2 tag nor frames near its start.
std::optional<StreamProperties> ReadMpegFile(FileWindow& file);

// The error every reader throws for content it cannot parse.
[[noreturn]] void ThrowInvalidFormat(std::u16string_view what);

} // namespace orv::providers::codec
