// The WAVE format record that both WAV files (their fmt chunk) and ASF files
// (an audio stream's properties) carry: the 14-byte WAVEFORMAT, the 16-byte
// PCMWAVEFORMAT, WAVEFORMATEX with its extra bytes, and
// WAVEFORMATEXTENSIBLE, whose sub-format names the coding. Pure parsing, a
// library of its own, so that a host that reads a WAV file's fmt chunk itself
// reads it the same way without linking the providers.
#pragma once

#include "bytes.h"
#include "stream_properties.h"

#include <optional>

namespace orv::providers::codec {

// The shortest record, WAVEFORMAT, the shortest with the bits of a sample,
// PCMWAVEFORMAT, and the most that is ever read of one.
inline constexpr std::size_t WaveFormatSize = 14;
inline constexpr std::size_t PcmWaveFormatSize = 16;
inline constexpr std::size_t WaveFormatExtensibleSize = 40;

// The stream the record describes, read from its bytes as written (the byte
// rate to the byte, not rounded to kbit/s); none when the record is shorter
// than WAVEFORMAT or gives no channel count, no sample rate, or a rate that
// does not fit the component's numbers.
std::optional<StreamProperties> ParseWaveFormat(Bytes record);

// The bits of a sample, which only PCMWAVEFORMAT and longer records give.
std::optional<LONG> BitsPerSampleOf(Bytes record);

} // namespace orv::providers::codec
