// MPEG audio frames (layers I to III of MPEG-1, MPEG-2 and MPEG-2.5): their
// headers, and a stream's frames told from other data.
#pragma once

#include "file_window.h"
#include "mpeg_audio.h"

#include <optional>

namespace orv::providers::codec {

inline constexpr std::size_t MpegHeaderSize = 4;
// The longest frame: layer II of MPEG-2.5 at 8 kHz and 160 kbit/s, padded.
inline constexpr std::size_t LongestMpegFrame = 2881;

struct FrameHeader {
    MpegVersion version;
    int layer;
    int bitRate;    // kbit/s
    int sampleRate; // Hz
    bool padding;
    bool mono;

    int samplesPerFrame() const;
    std::size_t length() const;
    // Whether next can be the header of a later frame of the same stream.
    bool continuedBy(const FrameHeader& next) const;
};

// The header at that offset; none for other data, reserved values and free
// format.
std::optional<FrameHeader> HeaderAt(Bytes bytes, std::size_t at);

// Whether the frame at that offset is followed by count - 1 more frames of
// its stream, each header where the frame before it ends (within the bytes).
bool FramesFollow(Bytes bytes, std::size_t at, const FrameHeader& header, int count);

} // namespace orv::providers::codec
