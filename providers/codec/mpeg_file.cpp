// MPEG audio: the first frame after any ID3v2 tags (skipped by their sizes,
// never read) and at most LeadingJunkBound bytes of anything else. The bit
// rate of a constant stream is its frames' rate; that of a variable one its
// average. A Xing or VBRI header gives the average of a variable stream when
// what it says holds: a rate that the version, layer and channel mode can
// have, over as many bytes as the file holds after it. Otherwise the frames
// themselves tell, from a bounded sample spread over the audio: a few
// windows decide whether the stream is constant, and more measure the
// average of one that is not. An encoder's information frame ("Info", or
// "Xing" in a constant stream) may be written at another rate than the
// audio, so it is never counted as audio.
#include "audio_file_formats.h"
#include "mpeg_frames.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orv::providers::codec {

namespace {

constexpr std::size_t Id3v2HeaderSize = 10;
// Tags in front of the audio, one after another; more is not a real file.
constexpr int MaxLeadingTags = 8;
// Tags after the audio: ID3v1, and an APEv2 tag before it or at the end.
constexpr std::size_t Id3v1Size = 128;
constexpr std::size_t ApeFooterSize = 32;
constexpr std::uint32_t ApeHasHeader = 0x80000000;

// A stream's frames, told from a sync pattern in other data: two in a row
// where the audio starts, three after other bytes.
constexpr int FramesAtTheStart = 2;
constexpr int FramesAfterJunk = 3;

// The sample: windows of this many bytes, evenly spread over the audio.
constexpr std::size_t SampleWindowSize = 8 * 1024;
constexpr int ConstancyWindows = 3;
constexpr int AverageWindows = 17;

// How far a summary's average may lie outside the rates of its stream, and
// its byte count from what the file holds.
constexpr double RateTolerance = 0.01;
constexpr double SizeTolerance = 0.05;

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

// Where the audio ends: before the ID3v1 and APEv2 tags at the file's end.
std::uint64_t EndOfAudio(FileWindow& file, std::uint64_t audio) {
    std::uint64_t end = file.size();
    const std::uint64_t tail =
        end > Id3v1Size + ApeFooterSize ? end - Id3v1Size - ApeFooterSize : 0;
    const Bytes last = file.Read(tail, static_cast<std::size_t>(end - tail));
    if (last.size() >= Id3v1Size && StartsWith(last, "TAG", last.size() - Id3v1Size))
        end -= Id3v1Size;
    const std::size_t footer = static_cast<std::size_t>(end - tail);
    if (footer >= ApeFooterSize && StartsWith(last, "APETAGEX", footer - ApeFooterSize)) {
        const Bytes ape = last.subspan(footer - ApeFooterSize);
        const std::uint64_t size =
            Le32(ape, 12) + (Le32(ape, 20) & ApeHasHeader ? ApeFooterSize : 0);
        if (size <= end - audio)
            end -= size;
    }
    return std::max(end, audio);
}

std::optional<std::size_t> FirstFrameIn(Bytes window) {
    const std::size_t last = std::min(window.size(), LeadingJunkBound);
    for (std::size_t at = 0; at < last; ++at)
        if (const auto header = HeaderAt(window, at);
            header &&
            FramesFollow(window, at, *header, at == 0 ? FramesAtTheStart : FramesAfterJunk))
            return at;
    return std::nullopt;
}

// The first frame header that more frames of its stream follow: looked for
// in the head first, which most files need no more than.
std::optional<Frame> FirstFrame(FileWindow& file, std::uint64_t start) {
    constexpr std::size_t searched =
        LeadingJunkBound + FramesAfterJunk * (LongestMpegFrame + MpegHeaderSize);
    const Bytes head = file.head();
    Bytes window = start < head.size() ? head.subspan(static_cast<std::size_t>(start)) : Bytes{};
    auto at = FirstFrameIn(window);
    if (!at && window.size() < searched && start + window.size() < file.size()) {
        window = file.Read(start, searched);
        at = FirstFrameIn(window);
    }
    if (!at)
        return std::nullopt;
    return Frame{start + *at, *HeaderAt(window, *at)};
}

// --- The summary of an encoder ---

// Where the Xing or Info header stands: after the side information.
std::size_t XingOffset(const FrameHeader& header) {
    if (header.version == MpegVersion::Mpeg1)
        return MpegHeaderSize + (header.mono ? 17 : 32);
    return MpegHeaderSize + (header.mono ? 9 : 17);
}
constexpr std::size_t VbriOffset = MpegHeaderSize + 32;

struct StreamSummary {
    bool variable;        // "Xing" or "VBRI", not "Info"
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

// The lowest and highest rates, kbit/s, that the stream's version, layer and
// channel mode allow.
std::pair<int, int> RateRange(const FrameHeader& header) {
    int lowest = std::numeric_limits<int>::max(), highest = 0;
    for (const int rate : MpegBitRates(header.version, header.layer))
        if (rate != 0 && MpegModeAllows(header.version, header.layer, rate, header.mono)) {
            lowest = std::min(lowest, rate);
            highest = std::max(highest, rate);
        }
    return {lowest, highest};
}

// The average the summary gives, if what it says holds: its bytes are those
// the file holds from the summary's frame to the end of the audio, and its
// average is a rate the stream can have.
std::optional<LONG> CheckedAverage(const StreamSummary& summary, const Frame& first,
                                   std::uint64_t end) {
    if (summary.frames == 0 || summary.bytes == 0)
        return std::nullopt;
    const double held = static_cast<double>(end - first.offset);
    if (std::abs(summary.bytes - held) > held * SizeTolerance + LongestMpegFrame)
        return std::nullopt;
    const double seconds = static_cast<double>(summary.frames) * first.header.samplesPerFrame() /
                           first.header.sampleRate;
    const double average = std::round(summary.bytes * 8.0 / seconds);
    const auto [lowest, highest] = RateRange(first.header);
    if (average < lowest * 1000 * (1 - RateTolerance) ||
        average > highest * 1000 * (1 + RateTolerance))
        return std::nullopt;
    return static_cast<LONG>(average);
}

// --- The frames themselves ---

// Whole numbers, so that the average is exact where every frame is counted.
struct Tally {
    std::uint64_t bytes = 0;
    std::uint64_t samples = 0;                        // all at the stream's one sample rate
    int lowestRate = std::numeric_limits<int>::max(); // kbit/s
    int highestRate = 0;

    void Add(const FrameHeader& frame) {
        bytes += frame.length();
        samples += static_cast<std::uint64_t>(frame.samplesPerFrame());
        lowestRate = std::min(lowestRate, frame.bitRate);
        highestRate = std::max(highestRate, frame.bitRate);
    }
    bool empty() const { return samples == 0; }
    bool constant() const { return lowestRate == highestRate; }
    LONG average(int sampleRate) const {
        return static_cast<LONG>(
            std::round(static_cast<double>(bytes) * 8 * sampleRate / static_cast<double>(samples)));
    }
};

bool StreamFramesAt(Bytes window, std::size_t at, const FrameHeader& stream) {
    const auto header = HeaderAt(window, at);
    return header && stream.continuedBy(*header) &&
           FramesFollow(window, at, *header, FramesAtTheStart);
}

// The stream's frames that begin within the first span bytes of the window:
// from its start when a frame begins there, otherwise from the first place
// where two of them follow one another.
void TallyWindow(Bytes window, std::size_t span, bool atAFrame, const FrameHeader& stream,
                 Tally& tally) {
    std::size_t at = 0;
    while (!atAFrame && at < span && !StreamFramesAt(window, at, stream))
        ++at;
    while (at < span) {
        const auto frame = HeaderAt(window, at);
        if (!frame || !stream.continuedBy(*frame) || at + frame->length() > window.size())
            break;
        tally.Add(*frame);
        at += frame->length();
    }
}

// The frames of windows evenly spread over [from, end), each standing for an
// equal share of the audio's bytes; all of them when they fit one read.
Tally SampleFrames(FileWindow& file, const FrameHeader& stream, std::uint64_t from,
                   std::uint64_t end, int windows) {
    Tally tally;
    const std::uint64_t extent = end - from;
    if (extent <= FileWindow::MaxRead) {
        const auto all = static_cast<std::size_t>(extent);
        TallyWindow(file.Read(from, all), all, true, stream, tally);
        return tally;
    }
    const std::uint64_t stride = (extent - SampleWindowSize) / (windows - 1);
    for (int i = 0; i < windows; ++i) {
        const std::uint64_t at = from + i * stride;
        const auto span =
            static_cast<std::size_t>(std::min<std::uint64_t>(SampleWindowSize, end - at));
        TallyWindow(file.Read(at, span + LongestMpegFrame + MpegHeaderSize), span, i == 0, stream,
                    tally);
    }
    return tally;
}

LONG StreamBitRate(FileWindow& file, const Frame& first, std::uint64_t end) {
    const auto summary = SummaryIn(file.Read(first.offset, first.header.length()), first.header);
    const auto average = summary ? CheckedAverage(*summary, first, end) : std::nullopt;
    if (summary && summary->variable && average)
        return *average;
    const std::uint64_t audio = first.offset + (summary ? first.header.length() : 0);
    const Tally look =
        SampleFrames(file, first.header, audio, std::max(audio, end), ConstancyWindows);
    if (look.empty())
        ThrowInvalidFormat(u"no MPEG audio frame follows the Xing, Info or VBRI header");
    if (look.constant())
        return look.lowestRate * 1000;
    if (average)
        return *average;
    return SampleFrames(file, first.header, audio, end, AverageWindows)
        .average(first.header.sampleRate);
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
    properties.bitRate = StreamBitRate(file, *first, EndOfAudio(file, first->offset));
    properties.formatTag = first->header.layer == 3 ? WaveFormatMpegLayer3 : WaveFormatMpeg;
    return properties;
}

} // namespace orv::providers::codec
