// The stream bit rate of MPEG audio for every version and layer, from
// streams built frame by frame: an information frame written at a higher
// rate than the audio ("Info"), a variable stream whose "Xing" or "VBRI"
// header gives frame and byte counts, and plain frames; then summaries whose
// counts do not hold, which give way to the frames themselves. Encoders make
// only a few of these combinations, so the frames are built here.
#include "codec_fixture.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/text.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;

enum class Version { Mpeg1 = 3, Mpeg2 = 2, Mpeg25 = 0 };
enum class Summary { None, Info, Xing, Vbri };

struct Stream {
    const char* name;
    Version version;
    int layer;
    int sampleRateIndex;
    int firstBitRateIndex; // the first frame's
    int audioBitRateIndex; // every later frame's
    bool mono;
    Summary summary;
    LONG sampleRate;
    LONG bitRate; // what the stream must report, bits per second
};

void PrintTo(const Stream& stream, std::ostream* out) {
    *out << stream.name;
}

constexpr int BitRates[5][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
};

int KbitPerSecond(const Stream& s, int index) {
    const int table = s.version == Version::Mpeg1 ? s.layer - 1 : s.layer == 1 ? 3 : 4;
    return BitRates[table][index];
}

int SamplesPerFrame(const Stream& s) {
    return s.layer == 1 ? 384 : s.layer == 3 && s.version != Version::Mpeg1 ? 576 : 1152;
}

std::string Frame(const Stream& s, int bitRateIndex) {
    const int bits = 1000 * KbitPerSecond(s, bitRateIndex);
    const std::size_t length =
        s.layer == 1 ? 12 * bits / s.sampleRate * 4 : SamplesPerFrame(s) / 8 * bits / s.sampleRate;
    std::string frame(length, '\0');
    frame[0] = '\xFF';
    frame[1] = static_cast<char>(0xE0 | static_cast<int>(s.version) << 3 | (4 - s.layer) << 1 | 1);
    frame[2] = static_cast<char>(bitRateIndex << 4 | s.sampleRateIndex << 2);
    frame[3] = static_cast<char>(s.mono ? 0xC0 : 0x00);
    return frame;
}

void PutBe32(std::string& frame, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        frame[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

constexpr std::uint32_t AudioFrames = 40;

std::string StreamBytes(const Stream& s) {
    std::string first = Frame(s, s.firstBitRateIndex);
    const std::string audio = Frame(s, s.audioBitRateIndex);
    const std::uint32_t bytes =
        static_cast<std::uint32_t>(first.size() + AudioFrames * audio.size());
    const std::size_t xing =
        4 + (s.version == Version::Mpeg1 ? (s.mono ? 17 : 32) : (s.mono ? 9 : 17));
    switch (s.summary) {
    case Summary::None:
        break;
    case Summary::Info:
    case Summary::Xing:
        first.replace(xing, 4, s.summary == Summary::Info ? "Info" : "Xing");
        PutBe32(first, xing + 4, 3); // frame and byte counts
        PutBe32(first, xing + 8, AudioFrames + 1);
        PutBe32(first, xing + 12, bytes);
        break;
    case Summary::Vbri:
        first.replace(36, 4, "VBRI");
        PutBe32(first, 36 + 10, bytes);
        PutBe32(first, 36 + 14, AudioFrames + 1);
        break;
    }
    std::string stream = first;
    for (std::uint32_t i = 0; i < AudioFrames; ++i)
        stream += audio;
    return stream;
}

// The average a summary gives: its bytes over its frames' duration.
LONG Average(const Stream& s) {
    const double bytes =
        Frame(s, s.firstBitRateIndex).size() + AudioFrames * Frame(s, s.audioBitRateIndex).size();
    const double seconds = (AudioFrames + 1.0) * SamplesPerFrame(s) / s.sampleRate;
    return static_cast<LONG>(std::round(bytes * 8 / seconds));
}

class MpegVersions : public ::testing::TestWithParam<Stream> {};

TEST_P(MpegVersions, ReportTheStreamsBitRate) {
    const Stream& s = GetParam();
    const fs::path file =
        fs::temp_directory_path() / ("orv-mpeg-" + std::to_string(::getpid()) + ".mp3");
    std::ofstream(file, std::ios::binary) << StreamBytes(s);
    auto codec = NewAudioCodec();
    com::Bstr path(com::Utf8ToUtf16(file.string()));
    const HRESULT opened = codec->OpenFile(path.get(), 0, 1);
    fs::remove(file);
    ASSERT_EQ(opened, S_OK) << LastErrorDescription();
    LONG sampleRate = 0, channels = 0, bitRate = 0, tag = 0;
    ASSERT_EQ(codec->get_StreamSampleRate(&sampleRate), S_OK);
    ASSERT_EQ(codec->get_StreamChannels(&channels), S_OK);
    ASSERT_EQ(codec->get_StreamBitRate(&bitRate), S_OK);
    ASSERT_EQ(codec->get_StreamFormatTag(&tag), S_OK);
    EXPECT_EQ(sampleRate, s.sampleRate);
    EXPECT_EQ(channels, s.mono ? 1 : 2);
    EXPECT_EQ(bitRate, s.bitRate == 0 ? Average(s) : s.bitRate);
    EXPECT_EQ(tag, s.layer == 3 ? 0x55 : 0x50);
}

// A bit rate of 0 stands for the summary's average.
const Stream MpegVersionsCases[] = {
    {.name = "Mpeg1Layer3WideInfo",
     .version = Version::Mpeg1,
     .layer = 3,
     .sampleRateIndex = 2,
     .firstBitRateIndex = 2,
     .audioBitRateIndex = 1,
     .mono = true,
     .summary = Summary::Info,
     .sampleRate = 32000,
     .bitRate = 32000},
    {.name = "Mpeg1Layer2WideInfo",
     .version = Version::Mpeg1,
     .layer = 2,
     .sampleRateIndex = 0,
     .firstBitRateIndex = 5,
     .audioBitRateIndex = 1,
     .mono = false,
     .summary = Summary::Info,
     .sampleRate = 44100,
     .bitRate = 32000},
    {.name = "Mpeg1Layer1WideInfo",
     .version = Version::Mpeg1,
     .layer = 1,
     .sampleRateIndex = 1,
     .firstBitRateIndex = 3,
     .audioBitRateIndex = 1,
     .mono = false,
     .summary = Summary::Info,
     .sampleRate = 48000,
     .bitRate = 32000},
    {.name = "Mpeg2Layer3WideInfo",
     .version = Version::Mpeg2,
     .layer = 3,
     .sampleRateIndex = 2,
     .firstBitRateIndex = 4,
     .audioBitRateIndex = 1,
     .mono = true,
     .summary = Summary::Info,
     .sampleRate = 16000,
     .bitRate = 8000},
    {.name = "Mpeg2Layer2WideInfo",
     .version = Version::Mpeg2,
     .layer = 2,
     .sampleRateIndex = 0,
     .firstBitRateIndex = 6,
     .audioBitRateIndex = 2,
     .mono = false,
     .summary = Summary::Info,
     .sampleRate = 22050,
     .bitRate = 16000},
    {.name = "Mpeg2Layer1WideInfo",
     .version = Version::Mpeg2,
     .layer = 1,
     .sampleRateIndex = 1,
     .firstBitRateIndex = 4,
     .audioBitRateIndex = 1,
     .mono = true,
     .summary = Summary::Info,
     .sampleRate = 24000,
     .bitRate = 32000},
    {.name = "Mpeg25Layer3WideInfo",
     .version = Version::Mpeg25,
     .layer = 3,
     .sampleRateIndex = 0,
     .firstBitRateIndex = 4,
     .audioBitRateIndex = 2,
     .mono = true,
     .summary = Summary::Info,
     .sampleRate = 11025,
     .bitRate = 16000},
    {.name = "Mpeg25Layer3StereoWideInfo",
     .version = Version::Mpeg25,
     .layer = 3,
     .sampleRateIndex = 2,
     .firstBitRateIndex = 3,
     .audioBitRateIndex = 1,
     .mono = false,
     .summary = Summary::Info,
     .sampleRate = 8000,
     .bitRate = 8000},
    {.name = "Mpeg1Layer3Xing",
     .version = Version::Mpeg1,
     .layer = 3,
     .sampleRateIndex = 0,
     .firstBitRateIndex = 9,
     .audioBitRateIndex = 5,
     .mono = false,
     .summary = Summary::Xing,
     .sampleRate = 44100,
     .bitRate = 0},
    {.name = "Mpeg2Layer3Xing",
     .version = Version::Mpeg2,
     .layer = 3,
     .sampleRateIndex = 1,
     .firstBitRateIndex = 8,
     .audioBitRateIndex = 3,
     .mono = true,
     .summary = Summary::Xing,
     .sampleRate = 24000,
     .bitRate = 0},
    {.name = "Mpeg1Layer3Vbri",
     .version = Version::Mpeg1,
     .layer = 3,
     .sampleRateIndex = 1,
     .firstBitRateIndex = 9,
     .audioBitRateIndex = 5,
     .mono = false,
     .summary = Summary::Vbri,
     .sampleRate = 48000,
     .bitRate = 0},
    {.name = "Mpeg1Layer2Plain",
     .version = Version::Mpeg1,
     .layer = 2,
     .sampleRateIndex = 1,
     .firstBitRateIndex = 8,
     .audioBitRateIndex = 8,
     .mono = false,
     .summary = Summary::None,
     .sampleRate = 48000,
     .bitRate = 128000},
    {.name = "Mpeg25Layer3Plain",
     .version = Version::Mpeg25,
     .layer = 3,
     .sampleRateIndex = 1,
     .firstBitRateIndex = 5,
     .audioBitRateIndex = 5,
     .mono = true,
     .summary = Summary::None,
     .sampleRate = 12000,
     .bitRate = 40000},
};

INSTANTIATE_TEST_SUITE_P(Streams, MpegVersions, ::testing::ValuesIn(MpegVersionsCases),
                         [](const auto& test) { return std::string(test.param.name); });

// A stream whose summary claims what a test says, over audio frames whose
// bit-rate indices repeat a pattern.
constexpr std::uint32_t TrueCount = 0xFFFFFFFE; // the count the stream really has

// By default MPEG-1 layer III, 44.1 kHz stereo, with a Xing header of no
// counts over variable audio.
struct Claim {
    const char* name;
    Version version = Version::Mpeg1;
    int layer = 3;
    int sampleRateIndex = 0;
    LONG sampleRate = 44100;
    bool mono = false;
    Summary summary = Summary::Xing;
    std::uint32_t frames = 0, bytes = 0; // what the summary claims, or TrueCount
    std::vector<int> audioPattern = {9, 5, 11, 7};
    bool summaryHolds = false; // whether its average is what the stream reports
};

void PrintTo(const Claim& claim, std::ostream* out) {
    *out << claim.name;
}

constexpr int ClaimedAudioFrames = 60;

class SummaryChecks : public ::testing::TestWithParam<Claim> {};

TEST_P(SummaryChecks, GiveTheirAverageOnlyWhereWhatTheyClaimHolds) {
    const Claim& c = GetParam();
    const Stream s{.name = c.name,
                   .version = c.version,
                   .layer = c.layer,
                   .sampleRateIndex = c.sampleRateIndex,
                   .firstBitRateIndex = 0,
                   .audioBitRateIndex = 0,
                   .mono = c.mono,
                   .summary = c.summary,
                   .sampleRate = c.sampleRate,
                   .bitRate = 0};
    std::string first = Frame(s, c.audioPattern.front());
    std::string audio;
    for (int i = 0; i < ClaimedAudioFrames; ++i)
        audio += Frame(s, c.audioPattern[i % c.audioPattern.size()]);
    const std::uint32_t frames = c.frames == TrueCount ? ClaimedAudioFrames + 1 : c.frames;
    const std::uint32_t bytes =
        c.bytes == TrueCount ? static_cast<std::uint32_t>(first.size() + audio.size()) : c.bytes;
    const std::size_t xing =
        4 + (s.version == Version::Mpeg1 ? (s.mono ? 17 : 32) : (s.mono ? 9 : 17));
    if (c.summary == Summary::Vbri) {
        first.replace(36, 4, "VBRI");
        PutBe32(first, 36 + 10, bytes);
        PutBe32(first, 36 + 14, frames);
    } else if (c.summary != Summary::None) {
        first.replace(xing, 4, c.summary == Summary::Info ? "Info" : "Xing");
        PutBe32(first, xing + 4, 3);
        PutBe32(first, xing + 8, frames);
        PutBe32(first, xing + 12, bytes);
    }
    const double seconds = static_cast<double>(frames) * SamplesPerFrame(s) / s.sampleRate;
    const double audioSeconds =
        static_cast<double>(ClaimedAudioFrames) * SamplesPerFrame(s) / s.sampleRate;
    const LONG expected = static_cast<LONG>(
        std::round(c.summaryHolds ? bytes * 8.0 / seconds : audio.size() * 8.0 / audioSeconds));
    // Without a summary the audio begins the file.
    const std::string file = c.summary == Summary::None ? audio : first + audio;
    ExpectCraftedReading({c.name, [&](const fs::path& path) {
                              WriteFileBytes(path, file);
                              return Expected{.status = S_OK,
                                              .sampleRate = s.sampleRate,
                                              .channels = s.mono ? 1 : 2,
                                              .bitRate = expected,
                                              .formatTag = s.layer == 3 ? 0x55 : 0x50};
                          }});
}

const Claim SummaryChecksCases[] = {
    {.name = "TrueXing", .frames = TrueCount, .bytes = TrueCount, .summaryHolds = true},
    {.name = "XingOfOneFrameAndOneByte", .frames = 1, .bytes = 1},
    {.name = "XingOfTenFramesAnd50MB", .frames = 10, .bytes = 50'000'000},
    {.name = "XingOfAllOnesInASmallMpeg25Frame",
     .version = Version::Mpeg25,
     .sampleRateIndex = 2,
     .sampleRate = 8000,
     .mono = true,
     .frames = 0xFFFFFFFF,
     .bytes = 0xFFFFFFFF,
     .audioPattern = {2}},
    {.name = "XingOfAllOnesOverVariableAudio",
     .version = Version::Mpeg25,
     .sampleRateIndex = 2,
     .sampleRate = 8000,
     .mono = true,
     .frames = 0xFFFFFFFF,
     .bytes = 0xFFFFFFFF,
     .audioPattern = {2, 4, 3}},
    {.name = "XingWithZeroCounts", .sampleRateIndex = 1, .sampleRate = 48000},
    {.name = "VbriOfTooManyBytes", .summary = Summary::Vbri, .frames = TrueCount, .bytes = 400'000},
    {.name = "InfoOverVariableAudio",
     .summary = Summary::Info,
     .frames = TrueCount,
     .bytes = TrueCount,
     .summaryHolds = true},
    {.name = "InfoWithoutCountsOverVariableAudio", .summary = Summary::Info},
    {.name = "NoSummaryOverVariableAudio",
     .version = Version::Mpeg2,
     .sampleRateIndex = 1,
     .sampleRate = 24000,
     .mono = true,
     .summary = Summary::None,
     .audioPattern = {3, 8, 5}},
    // The file's bytes over far too many frames, or over too few for
    // layer II with one channel, which goes up to 192 kbit/s (and with
    // two, to 384).
    {.name = "XingOfTooManyFramesForItsBytes", .frames = 100000, .bytes = TrueCount},
    {.name = "Layer2MonoXingBeyondItsRates",
     .layer = 2,
     .mono = true,
     .frames = 20,
     .bytes = TrueCount,
     .audioPattern = {4, 6}},
};

INSTANTIATE_TEST_SUITE_P(Claims, SummaryChecks, ::testing::ValuesIn(SummaryChecksCases),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace orv::testing
