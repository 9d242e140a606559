// One reader per container. Each reads headers and a bounded sample of what
// follows them, never by what a header claims, and throws com::ComError
// (invalid file format) for a file it cannot parse.
#pragma once

#include "file_window.h"
#include "stream_properties.h"

#include <optional>
#include <string_view>

namespace orv::providers::codec {

// How many bytes of anything else may come before the first Ogg page, and
// between the ID3v2 tags and the first MPEG audio frame: 64 KiB, the size of
// the head that every reader shares.
inline constexpr std::size_t LeadingJunkBound = FileWindow::HeadSize;

// The exact signatures at the start of the file.
bool IsWaveFile(Bytes head);
bool IsAsfFile(Bytes head);

StreamProperties ReadWaveFile(FileWindow& file);
StreamProperties ReadAsfFile(FileWindow& file);
// None when no Ogg page begins within the bound.
std::optional<StreamProperties> ReadOggVorbisFile(FileWindow& file);
// MPEG audio has no signature of its own: none when the file holds neither
// an ID3v2 tag nor frames within the bound.
std::optional<StreamProperties> ReadMpegFile(FileWindow& file);

// The error every reader throws for content it cannot parse.
[[noreturn]] void ThrowInvalidFormat(std::u16string_view what);

} // namespace orv::providers::codec
