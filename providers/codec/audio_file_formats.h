// One reader per container. Each reads headers only, never the audio, and
// throws com::ComError (invalid file format) for a file it cannot parse.
#pragma once

#include "stream_properties.h"

#include <string_view>

namespace TagLib {
class IOStream;
}

namespace orv::providers::codec {

StreamProperties ReadWaveFile(TagLib::IOStream& stream);
StreamProperties ReadMpegFile(TagLib::IOStream& stream);
StreamProperties ReadOggVorbisFile(TagLib::IOStream& stream);
StreamProperties ReadAsfFile(TagLib::IOStream& stream);

// The error every reader throws for content it cannot parse.
[[noreturn]] void ThrowInvalidFormat(std::u16string_view what);

} // namespace orv::providers::codec
