// What the component reports about an audio file, read from its headers.
#pragma once

#include "orvcom/types.h"

namespace orv::providers::codec {

// WAVE format tags for the codings of the other containers.
inline constexpr LONG WaveFormatUnknown = 0x0000;
inline constexpr LONG WaveFormatPcm = 0x0001;
inline constexpr LONG WaveFormatMpeg = 0x0050; // layers I and II
inline constexpr LONG WaveFormatMpegLayer3 = 0x0055;
inline constexpr LONG WaveFormatExtensible = 0xFFFE;

struct StreamProperties {
    LONG sampleRate = 0; // Hz
    LONG channels = 0;
    LONG bitRate = 0; // bits per second
    // The WAVE format tag of the coding; WaveFormatUnknown where none is registered.
    LONG formatTag = WaveFormatUnknown;
};

} // namespace orv::providers::codec
