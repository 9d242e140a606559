// Ogg Vorbis: the identification header of the first page and its nominal
// bit rate. A stream that gives none reports its average over the file, its
// length taken from the granule position of the last page, which is looked
// for only within the largest size a page can have, back from the file's end.
#include "audio_file_formats.h"

#include <cmath>
#include <limits>
#include <optional>

namespace orv::providers::codec {

namespace {

// "OggS", version, header type, granule position, serial number, page
// sequence number, checksum, segment count; then the segment table.
constexpr std::size_t PageHeaderSize = 27;
constexpr std::size_t GranuleOffset = 6;
constexpr std::size_t SerialOffset = 14;
constexpr std::size_t SegmentCountOffset = 26;
// A page holds at most 255 segments of at most 255 bytes.
constexpr std::size_t LargestPage = PageHeaderSize + 255 + 255 * 255;

// Packet type 1, "vorbis", version, channels, sample rate, maximum, nominal
// and minimum bit rate, block sizes, framing.
constexpr std::size_t IdentificationSize = 30;

struct Identification {
    std::uint32_t serial;
    LONG sampleRate;
    LONG channels;
    std::int32_t nominalBitRate;
};

std::optional<Identification> IdentificationOf(Bytes head) {
    if (head.size() < PageHeaderSize || !StartsWith(head, "OggS") || head[4] != 0)
        return std::nullopt;
    const std::size_t segments = head[SegmentCountOffset];
    const std::size_t packet = PageHeaderSize + segments;
    // The identification header is the first packet, alone on its page.
    std::size_t packetSize = 0;
    for (std::size_t i = 0; i < segments && head.size() > PageHeaderSize + i; ++i) {
        packetSize += head[PageHeaderSize + i];
        if (head[PageHeaderSize + i] < 255)
            break;
    }
    if (packetSize < IdentificationSize || head.size() < packet + IdentificationSize ||
        head[packet] != 1 || !StartsWith(head, "vorbis", packet + 1))
        return std::nullopt;
    const Bytes id = head.subspan(packet);
    const std::uint32_t sampleRate = Le32(id, 12);
    const std::uint32_t channels = id[11];
    if (Le32(id, 7) != 0 || channels == 0 || sampleRate == 0 ||
        sampleRate > static_cast<std::uint32_t>(std::numeric_limits<LONG>::max()))
        return std::nullopt;
    return Identification{Le32(head, SerialOffset), static_cast<LONG>(sampleRate),
                          static_cast<LONG>(channels), static_cast<std::int32_t>(Le32(id, 20))};
}

// The granule position of the stream's last page: the number of samples.
std::optional<std::uint64_t> LastGranulePosition(FileWindow& file, std::uint32_t serial) {
    const std::uint64_t start = file.size() > LargestPage ? file.size() - LargestPage : 0;
    const Bytes tail = file.Read(start, LargestPage);
    for (std::size_t at = tail.size() >= PageHeaderSize ? tail.size() - PageHeaderSize + 1 : 0;
         at-- > 0;)
        if (StartsWith(tail, "OggS", at) && tail[at + 4] == 0 &&
            Le32(tail, at + SerialOffset) == serial) {
            const std::uint64_t granule = Le64(tail, at + GranuleOffset);
            // All ones: no packet ends on this page.
            if (granule != ~std::uint64_t{0})
                return granule;
        }
    return std::nullopt;
}

LONG AverageBitRate(FileWindow& file, const Identification& id) {
    const auto samples = LastGranulePosition(file, id.serial);
    const double milliseconds =
        samples ? std::round(static_cast<double>(*samples) * 1000.0 / id.sampleRate) : 0;
    if (milliseconds <= 0)
        ThrowInvalidFormat(u"the Ogg Vorbis stream gives neither a nominal bit rate nor a length");
    const double average =
        std::round(static_cast<double>(file.size()) * 8.0 * 1000.0 / milliseconds);
    return average > std::numeric_limits<LONG>::max() ? std::numeric_limits<LONG>::max()
                                                      : static_cast<LONG>(average);
}

} // namespace

// An Ogg stream of another codec is not Vorbis; one cut too short to tell
// is a damaged Vorbis file.
bool IsOggVorbisFile(Bytes head) {
    if (!StartsWith(head, "OggS") || head.size() <= SegmentCountOffset)
        return StartsWith(head, "OggS");
    const std::size_t packet = PageHeaderSize + head[SegmentCountOffset];
    return head.size() < packet + 7 ||
           (head[packet] == 1 && StartsWith(head, "vorbis", packet + 1));
}

StreamProperties ReadOggVorbisFile(FileWindow& file) {
    const auto id = IdentificationOf(file.head());
    if (!id)
        ThrowInvalidFormat(u"the Ogg Vorbis headers are damaged or cut short");
    StreamProperties properties;
    properties.sampleRate = id->sampleRate;
    properties.channels = id->channels;
    properties.bitRate = id->nominalBitRate > 0 ? id->nominalBitRate : AverageBitRate(file, *id);
    // Vorbis has no registered WAVE format tag.
    properties.formatTag = WaveFormatUnknown;
    return properties;
}

} // namespace orv::providers::codec
