// Ogg Vorbis: the Vorbis stream among the logical streams that begin the
// file (a Skeleton or Theora stream may come first), its identification
// header and its nominal bit rate. The first page is looked for within
// LeadingJunkBound bytes. A lone Vorbis stream that gives no nominal rate, or
// one that Vorbis cannot have, reports its average over the file, its length taken from the granule
// position of its last page, which is looked for only within the largest
// size a page can have, back from the file's end. Every page used has its
// checksum checked; a granule position is signed, and a length counts only
// when the average it gives is one that Vorbis can have.
#include "audio_file_formats.h"
#include "ogg_page.h"

#include <cmath>
#include <limits>
#include <optional>

namespace orv::providers::codec {

namespace {

// Packet type 1, "vorbis", version, channels, sample rate, maximum, nominal
// and minimum bit rate, block sizes, framing.
constexpr std::size_t IdentificationSize = 30;
// The logical streams of a file begin together, each with a page of its own.
constexpr int MaxLogicalStreams = 32;
// How many places that look like a page are checked, in the junk before the
// first page and back from the end for the last one: each check reads up to
// a page's size.
constexpr int MaxPageCandidates = 16;
// Averages that Vorbis cannot have at all.
constexpr double LowestAverage = 1000;               // bit/s
constexpr double HighestAveragePerChannel = 1000000; // bit/s

struct Identification {
    std::uint32_t serial;
    LONG sampleRate;
    LONG channels;
    std::int32_t nominalBitRate;
};

std::optional<Identification> IdentificationOf(const OggPage& page) {
    const Bytes id = page.firstPacket;
    if (!page.beginsStream || id.size() < IdentificationSize || id[0] != 1 ||
        !StartsWith(id, "vorbis", 1))
        return std::nullopt;
    const std::uint32_t sampleRate = Le32(id, 12);
    const std::uint32_t channels = id[11];
    if (Le32(id, 7) != 0 || channels == 0 || sampleRate == 0 ||
        sampleRate > static_cast<std::uint32_t>(std::numeric_limits<LONG>::max()))
        ThrowInvalidFormat(u"the Vorbis identification header gives no usable channel count or "
                           u"sample rate");
    return Identification{page.serial, static_cast<LONG>(sampleRate), static_cast<LONG>(channels),
                          static_cast<std::int32_t>(Le32(id, 20))};
}

// The page at that offset when it begins a stream, its header read first so
// that no more is read than the page holds, and no other page is checked:
// nothing but a stream's first pages is used here.
std::optional<OggPage> StreamStartAt(FileWindow& file, std::uint64_t offset) {
    const Bytes header = file.Read(offset, OggPageHeaderSize + 255);
    const auto size = OggPageSize(header);
    if (!size || !OggPageBeginsStream(header))
        return std::nullopt;
    return OggPageAt(file.Read(offset, *size));
}

// Whether a page's capture pattern begins there; read beyond the head only
// where the head ends inside one.
bool CapturePatternAt(FileWindow& file, std::size_t at) {
    const Bytes head = file.head();
    if (at + 4 <= head.size())
        return StartsWith(head, "OggS", at);
    return StartsWith(head.subspan(at), std::string_view("OggS", head.size() - at)) &&
           StartsWith(file.Read(at, 4), "OggS");
}

// The next place from at on, and before last, where a capture pattern
// begins: searched for in the head, then where the head's end cuts one.
std::optional<std::size_t> NextCapturePattern(FileWindow& file, std::size_t at, std::size_t last) {
    const Bytes head = file.head();
    if (const auto found = FindSignature(head, "OggS", at); found && *found < last)
        return found;
    for (at = std::max(at, head.size() >= 3 ? head.size() - 3 : 0); at < last; ++at)
        if (CapturePatternAt(file, at))
            return at;
    return std::nullopt;
}

// Where the first page of the file begins: the first place within the bound
// that holds a page which begins a stream.
std::optional<std::uint64_t> FirstPage(FileWindow& file) {
    const std::size_t last = std::min<std::uint64_t>(LeadingJunkBound, file.size());
    int candidates = 0;
    for (auto at = NextCapturePattern(file, 0, last); at && candidates < MaxPageCandidates;
         at = NextCapturePattern(file, *at + 1, last)) {
        ++candidates;
        if (StreamStartAt(file, *at))
            return *at;
    }
    return std::nullopt;
}

struct VorbisStream {
    Identification id;
    bool alone; // no other logical stream begins in the file
};

VorbisStream FindVorbisStream(FileWindow& file, std::uint64_t first) {
    std::optional<Identification> vorbis;
    int streams = 0;
    for (std::uint64_t at = first; streams < MaxLogicalStreams; ++streams) {
        const auto page = StreamStartAt(file, at);
        if (!page)
            break;
        if (!vorbis)
            vorbis = IdentificationOf(*page);
        at += page->size;
    }
    if (!vorbis)
        ThrowInvalidFormat(u"the Ogg file holds no Vorbis stream");
    return {*vorbis, streams == 1};
}

// The granule position of the stream's last page: its number of samples.
std::optional<std::int64_t> LastGranulePosition(FileWindow& file, std::uint64_t first,
                                                std::uint32_t serial) {
    const std::uint64_t start =
        std::max(first, file.size() > LargestOggPage ? file.size() - LargestOggPage : 0);
    const Bytes tail = file.Read(start, LargestOggPage);
    int candidates = 0;
    for (std::size_t at = tail.size(); at-- > 0 && candidates < MaxPageCandidates;) {
        if (!StartsWith(tail, "OggS", at) || tail.size() < at + OggPageHeaderSize ||
            Le32(tail, at + 14) != serial)
            continue;
        ++candidates;
        if (const auto page = OggPageAt(tail.subspan(at)); page && page->granulePosition >= 0)
            return page->granulePosition;
    }
    return std::nullopt;
}

bool IsPlausible(double bitRate, LONG channels) {
    return bitRate >= LowestAverage && bitRate <= HighestAveragePerChannel * channels;
}

LONG AverageBitRate(FileWindow& file, std::uint64_t first, const VorbisStream& stream) {
    if (!stream.alone)
        ThrowInvalidFormat(u"the Vorbis stream gives no nominal bit rate, and the file holds other "
                           u"streams beside it");
    const auto samples = LastGranulePosition(file, first, stream.id.serial);
    // Over the length rounded to milliseconds, as players show it.
    const double milliseconds =
        samples ? std::round(static_cast<double>(*samples) * 1000.0 / stream.id.sampleRate) : 0;
    const double average =
        milliseconds > 0
            ? std::round(static_cast<double>(file.size() - first) * 8.0 * 1000.0 / milliseconds)
            : 0;
    if (!IsPlausible(average, stream.id.channels))
        ThrowInvalidFormat(u"the Ogg Vorbis stream gives neither a nominal bit rate nor a length "
                           u"that gives an average Vorbis can have");
    return static_cast<LONG>(average);
}

} // namespace

std::optional<StreamProperties> ReadOggVorbisFile(FileWindow& file) {
    const auto first = FirstPage(file);
    if (!first) {
        if (StartsWith(file.lead(), "OggS"))
            ThrowInvalidFormat(u"the first Ogg page is damaged or cut short");
        return std::nullopt;
    }
    const VorbisStream stream = FindVorbisStream(file, *first);
    StreamProperties properties;
    properties.sampleRate = stream.id.sampleRate;
    properties.channels = stream.id.channels;
    properties.bitRate = IsPlausible(stream.id.nominalBitRate, stream.id.channels)
                             ? stream.id.nominalBitRate
                             : AverageBitRate(file, *first, stream);
    // Vorbis has no registered WAVE format tag.
    properties.formatTag = WaveFormatUnknown;
    return properties;
}

} // namespace orv::providers::codec
