// MPEG audio (layers I to III, MPEG 1, 2 and 2.5): the first frame after any
// ID3v2 tags, which are skipped by their sizes, never read. When that frame
// carries a Xing or VBRI header of a variable-bit-rate stream, the stream
// reports the average it gives. Otherwise the rate is that of the audio
// frames: an encoder's information frame ("Info", or "Xing" in a constant
// stream) may be written at another rate than the audio, so the frame after
// it decides.
#include "audio_file_formats.h"

#include <cmath>
#include <limits>

namespace orv::providers::codec {

namespace {

enum class Version { Mpeg1, Mpeg2, Mpeg25 };

struct FrameHeader {
    Version version;
    int layer;
    int bitRate;    // kbit/s
    int sampleRate; // Hz
    bool padding;
    bool mono;

    int samplesPerFrame() const {
        if (layer == 1)
            return 384;
        return layer == 3 && version != Version::Mpeg1 ? 576 : 1152;
    }
    std::uint64_t length() const {
        const std::uint64_t bits = std::uint64_t{1000} * bitRate;
        if (layer == 1)
            return (12 * bits / sampleRate + padding) * 4;
        return samplesPerFrame() / 8 * bits / sampleRate + padding;
    }
    // The header of the next frame of the same stream.
    bool continuedBy(const FrameHeader& next) const {
        return next.version == version && next.layer == layer && next.sampleRate == sampleRate;
    }
};

constexpr int BitRates[5][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0}, // 1, I
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},    // 1, II
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},     // 1, III
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},    // 2 and 2.5, I
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},         // 2 and 2.5, II, III
};
constexpr int SampleRates[3][3] = {
    {44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

constexpr std::size_t HeaderSize = 4;
constexpr std::size_t Id3v2HeaderSize = 10;
// Tags in front of the audio, one after another; more is not a real file.
constexpr int MaxLeadingTags = 8;
// How far after the tags the first frame is looked for.
constexpr std::size_t FrameSearchSize = 32 * 1024;
// Enough for the longest frame (layer II at 8 kHz, 160 kbit/s) and the next header.
constexpr std::size_t LongestFrame = 2881 + HeaderSize;

std::optional<FrameHeader> HeaderAt(Bytes b, std::size_t at) {
    if (b.size() < at + HeaderSize || b[at] != 0xFF || (b[at + 1] & 0xE0) != 0xE0)
        return std::nullopt;
    const int version = (b[at + 1] >> 3) & 3;
    const int layerBits = (b[at + 1] >> 1) & 3;
    const int bitRateIndex = b[at + 2] >> 4;
    const int sampleRateIndex = (b[at + 2] >> 2) & 3;
    // Reserved version, layer, sample rate and emphasis; free-format rates.
    if (version == 1 || layerBits == 0 || sampleRateIndex == 3 || (b[at + 3] & 3) == 2)
        return std::nullopt;
    FrameHeader header{};
    header.version = version == 3   ? Version::Mpeg1
                     : version == 2 ? Version::Mpeg2
                                    : Version::Mpeg25;
    header.layer = 4 - layerBits;
    const int table = header.version == Version::Mpeg1 ? header.layer - 1
                      : header.layer == 1              ? 3
                                                       : 4;
    header.bitRate = BitRates[table][bitRateIndex];
    header.sampleRate = SampleRates[static_cast<int>(header.version)][sampleRateIndex];
    header.padding = (b[at + 2] >> 1) & 1;
    header.mono = (b[at + 3] >> 6) == 3;
    if (header.bitRate == 0)
        return std::nullopt;
    return header;
}

struct Frame {
    std::uint64_t offset;
    FrameHeader header;
};

// Where the ID3v2 tags in front of the audio end.
std::uint64_t EndOfLeadingTags(FileWindow& file) {
    std::uint64_t position = 0;
    for (int i = 0; i < MaxLeadingTags; ++i) {
        const Bytes tag = file.Read(position, Id3v2HeaderSize);
        if (!StartsWith(tag, "ID3") || tag.size() < Id3v2HeaderSize)
            break;
        // A synchsafe size: seven bits a byte.
        const std::uint64_t size = std::uint64_t{tag[6] & 0x7Fu} << 21 | (tag[7] & 0x7Fu) << 14 |
                                   (tag[8] & 0x7Fu) << 7 | (tag[9] & 0x7Fu);
        const bool footer = tag[5] & 0x10;
        position += Id3v2HeaderSize + size + (footer ? Id3v2HeaderSize : 0);
    }
    return position;
}

// The first frame header that a second one follows, as a stream's frames
// do: a lone sync pattern in other data is not taken for audio.
std::optional<Frame> FirstFrame(FileWindow& file, std::uint64_t start) {
    const Bytes window = file.Read(start, FrameSearchSize + LongestFrame);
    const std::size_t last = std::min(window.size(), FrameSearchSize);
    for (std::size_t at = 0; at < last; ++at) {
        const auto header = HeaderAt(window, at);
        if (!header)
            continue;
        const std::uint64_t next = at + header->length();
        if (const auto following = HeaderAt(window, static_cast<std::size_t>(next));
            following && header->continuedBy(*following))
            return Frame{start + at, *header};
    }
    return std::nullopt;
}

// Where the Xing or Info header stands: after the side information.
std::size_t XingOffset(const FrameHeader& header) {
    if (header.version == Version::Mpeg1)
        return HeaderSize + (header.mono ? 17 : 32);
    return HeaderSize + (header.mono ? 9 : 17);
}
constexpr std::size_t VbriOffset = HeaderSize + 32;

struct StreamSummary {
    bool variable;
    std::uint32_t frames; // 0 where not given
    std::uint32_t bytes;
};

std::optional<StreamSummary> SummaryIn(Bytes frame, const FrameHeader& header) {
    const std::size_t xing = XingOffset(header);
    const bool isXing = StartsWith(frame, "Xing", xing);
    if (isXing || StartsWith(frame, "Info", xing)) {
        if (frame.size() < xing + 16)
            return StreamSummary{isXing, 0, 0};
        const std::uint32_t flags = Be32(frame, xing + 4);
        std::size_t field = xing + 8;
        const std::uint32_t frames = flags & 1 ? Be32(frame, field) : 0;
        field += flags & 1 ? 4 : 0;
        const std::uint32_t bytes = flags & 2 ? Be32(frame, field) : 0;
        return StreamSummary{isXing, frames, bytes};
    }
    if (StartsWith(frame, "VBRI", VbriOffset) && frame.size() >= VbriOffset + 18)
        return StreamSummary{true, Be32(frame, VbriOffset + 14), Be32(frame, VbriOffset + 10)};
    return std::nullopt;
}

// The average over the stream that the summary gives, if it gives one.
std::optional<LONG> AverageBitRate(const StreamSummary& summary, const FrameHeader& header) {
    if (summary.frames == 0 || summary.bytes == 0)
        return std::nullopt;
    const double seconds =
        static_cast<double>(summary.frames) * header.samplesPerFrame() / header.sampleRate;
    const double average = std::round(static_cast<double>(summary.bytes) * 8.0 / seconds);
    if (!(average > 0) || average > std::numeric_limits<LONG>::max())
        return std::nullopt;
    return static_cast<LONG>(average);
}

LONG StreamBitRate(FileWindow& file, const Frame& first) {
    const Bytes frame = file.Read(first.offset, static_cast<std::size_t>(first.header.length()));
    const auto summary = SummaryIn(frame, first.header);
    if (!summary)
        return first.header.bitRate * 1000;
    const auto average = AverageBitRate(*summary, first.header);
    if (summary->variable && average)
        return *average;
    const Bytes next = file.Read(first.offset + first.header.length(), HeaderSize);
    if (const auto audio = HeaderAt(next, 0); audio && first.header.continuedBy(*audio))
        return audio->bitRate * 1000;
    if (average)
        return *average;
    if (summary->variable)
        ThrowInvalidFormat(u"the Xing or VBRI header gives no usable frame and byte counts");
    return first.header.bitRate * 1000;
}

} // namespace

std::optional<StreamProperties> ReadMpegFile(FileWindow& file) {
    const std::uint64_t audio = EndOfLeadingTags(file);
    const auto first = FirstFrame(file, audio);
    if (!first) {
        if (audio > 0)
            ThrowInvalidFormat(u"no MPEG audio frame follows the tags");
        return std::nullopt;
    }
    StreamProperties properties;
    properties.sampleRate = first->header.sampleRate;
    properties.channels = first->header.mono ? 1 : 2;
    properties.bitRate = StreamBitRate(file, *first);
    properties.formatTag = first->header.layer == 3 ? WaveFormatMpegLayer3 : WaveFormatMpeg;
    return properties;
}

} // namespace orv::providers::codec
