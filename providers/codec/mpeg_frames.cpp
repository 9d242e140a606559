#include "mpeg_frames.h"

namespace orv::providers::codec {

int FrameHeader::samplesPerFrame() const {
    if (layer == 1)
        return 384;
    return layer == 3 && version != MpegVersion::Mpeg1 ? 576 : 1152;
}

std::size_t FrameHeader::length() const {
    const std::size_t bits = std::size_t{1000} * bitRate;
    if (layer == 1)
        return (12 * bits / sampleRate + padding) * 4;
    return samplesPerFrame() / 8 * bits / sampleRate + padding;
}

bool FrameHeader::continuedBy(const FrameHeader& next) const {
    return next.version == version && next.layer == layer && next.sampleRate == sampleRate;
}

std::optional<FrameHeader> HeaderAt(Bytes b, std::size_t at) {
    if (b.size() < at + MpegHeaderSize || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0)
        return std::nullopt;
    const int version = (b[at + 1] >> 3) & 3;
    const int layerBits = (b[at + 1] >> 1) & 3;
    const int bitRateIndex = b[at + 2] >> 4;
    const int sampleRateIndex = (b[at + 2] >> 2) & 3;
    // Reserved version, layer, sample rate and emphasis.
    if (version == 1 || layerBits == 0 || sampleRateIndex == 3 || (b[at + 3] & 3) == 2)
        return std::nullopt;
    FrameHeader header{};
    header.version = version == 3   ? MpegVersion::Mpeg1
                     : version == 2 ? MpegVersion::Mpeg2
                                    : MpegVersion::Mpeg25;
    header.layer = 4 - layerBits;
    header.bitRate = MpegBitRates(header.version, header.layer)[bitRateIndex];
    header.sampleRate = MpegSampleRates[static_cast<int>(header.version)][sampleRateIndex];
    header.padding = (b[at + 2] >> 1) & 1;
    header.mono = (b[at + 3] >> 6) == 3;
    if (header.bitRate == 0)
        return std::nullopt;
    return header;
}

bool FramesFollow(Bytes bytes, std::size_t at, const FrameHeader& header, int count) {
    FrameHeader frame = header;
    for (int i = 1; i < count; ++i) {
        at += frame.length();
        const auto next = HeaderAt(bytes, at);
        if (!next || !header.continuedBy(*next))
            return false;
        frame = *next;
    }
    return true;
}

} // namespace orv::providers::codec
