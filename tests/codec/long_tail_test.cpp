// Files that real readers take and that few encoders make: RF64 WAV with
// its ds64 sizes, the 14-byte WAVEFORMAT, chunks of any name, a Vorbis
// stream behind a Skeleton stream, and bytes of anything before the first
// Ogg page or MPEG audio frame, up to 64 KiB. Each crafted and read in a
// child process with bounded time and memory.
#include "codec_fixture.h"
#include "fixtures/audio_fixtures.h"

#include <gtest/gtest.h>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t InDs64 = 0xFFFFFFFF;
constexpr std::size_t JunkBound = 64 * 1024;

// WAVEFORMAT of 44,100 Hz stereo PCM, then the bits per sample that
// PCMWAVEFORMAT adds.
const std::string WaveFormat = Le16(1) + Le16(2) + Le32(44100) + Le32(176400) + Le16(4);
const std::string PcmFormat = WaveFormat + Le16(16);
constexpr Expected Pcm44100Stereo{
    .status = S_OK, .sampleRate = 44100, .channels = 2, .bitRate = 1411200, .formatTag = 1};

// ds64: RIFF size, data size, sample count, then the table of other sizes.
std::string Ds64(std::uint64_t dataSize, const std::string& table = {}, std::uint32_t entries = 0) {
    return Chunk("ds64", static_cast<std::uint32_t>(28 + table.size()),
                 Le64(0) + Le64(dataSize) + Le64(0) + Le32(entries) + table);
}

Expected Wave(const fs::path& path, const std::string& chunks, const Expected& expected,
              std::string_view riff = "RIFF") {
    WriteFileBytes(path, std::string(riff) + Le32(InDs64) + "WAVE" + chunks);
    return expected;
}

std::string Fixture(const std::string& name) {
    return FileBytes(FixturesFolder() / name);
}

Expected AsFixture(const fs::path& path, const std::string& bytes, const std::string& fixture) {
    WriteFileBytes(path, bytes);
    const auto e = ExpectedStreamOf(fixture);
    return {S_OK, e.sampleRate, e.channels, e.bitRate, e.formatTag};
}

Expected Unread(const fs::path& path, const std::string& bytes) {
    WriteFileBytes(path, bytes);
    return Refused;
}

// Text with no frame sync and no "OggS" in it.
std::string Junk(std::size_t size) {
    std::string junk;
    while (junk.size() < size)
        junk += "not audio, just bytes before it. ";
    return junk.substr(0, size);
}

// Skeleton's first packet: "fishead", version 3.0, presentation and base
// times, UTC.
std::string SkeletonHead() {
    return OggPage(OggBeginsStream, 0, 7, 0,
                   std::string("fishead\0", 8) + Le16(3) + Le16(0) + Le64(0) + Le64(1000) +
                       Le64(0) + Le64(1000) + std::string(20, '\0'));
}

class LongTail : public ::testing::TestWithParam<CraftedFile> {};

TEST_P(LongTail, IsReadAsTheFileSays) {
    ExpectCraftedReading(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Crafted, LongTail,
                         ::testing::
                             Values(CraftedFile{"Rf64DataOfItsDs64SizeBeforeFmt",
                                                [](const fs::path& path) {
                                                    return Wave(path,
                                                                Ds64(1000) +
                                                                    Chunk("data", InDs64,
                                                                          std::string(1000, '\0')) +
                                                                    Chunk("fmt ", 16, PcmFormat),
                                                                Pcm44100Stereo, "RF64");
                                                }},
                                    CraftedFile{"Bw64ChunkSizedInTheDs64Table",
                                                [](const fs::path& path) {
                                                    return Wave(path,
                                                                Ds64(0, "LIST" + Le64(2000), 1) +
                                                                    Chunk("LIST", InDs64,
                                                                          std::string(2000, 'x')) +
                                                                    Chunk("fmt ", 16, PcmFormat),
                                                                Pcm44100Stereo, "BW64");
                                                }},
                                    CraftedFile{"Rf64DataSizeBeyondTheFile",
                                                [](const fs::path& path) {
                                                    return Wave(path,
                                                                Ds64(std::uint64_t{1} << 40) +
                                                                    Chunk("data", InDs64,
                                                                          std::string(1000, '\0')) +
                                                                    Chunk("fmt ", 16, PcmFormat),
                                                                Refused, "RF64");
                                                }},
                                    CraftedFile{"Rf64DataSizeOfAllOnes",
                                                [](const fs::path& path) {
                                                    return Wave(path,
                                                                Ds64(~std::uint64_t{0}) +
                                                                    Chunk("data", InDs64, "abcd") +
                                                                    Chunk("fmt ", 16, PcmFormat),
                                                                Refused, "RF64");
                                                }},
                                    CraftedFile{"Rf64WithoutDs64",
                                                [](const fs::path& path) {
                                                    return Wave(path, Chunk("fmt ", 16, PcmFormat),
                                                                Refused, "RF64");
                                                }},
                                    CraftedFile{"WaveFormatOf14Bytes",
                                                [](const fs::path& path) {
                                                    return Wave(path,
                                                                Chunk("fmt ", 14, WaveFormat) +
                                                                    Chunk("data", 0),
                                                                Pcm44100Stereo);
                                                }},
                                    CraftedFile{"FmtOf13Bytes",
                                                [](const fs::path& path) {
                                                    return Wave(
                                                        path,
                                                        Chunk("fmt ", 13, WaveFormat.substr(0, 13)),
                                                        Refused);
                                                }},
                                    CraftedFile{"ChunksOfAnyNameBeforeFmt",
                                                [](const fs::path& path) {
                                                    return Wave(path,
                                                                Chunk("\xC3\xA9t\xE9", 4, "abcd") +
                                                                    Chunk(std::string(4, '\0'), 3,
                                                                          std::string("xyz\0", 4)) +
                                                                    Chunk("fmt ", 16, PcmFormat),
                                                                Pcm44100Stereo);
                                                }},
                                    CraftedFile{"VorbisBehindSkeleton",
                                                [](const fs::path& path) {
                                                    return AsFixture(
                                                        path,
                                                        SkeletonHead() +
                                                            Fixture("ogg-44100-stereo-128.ogg"),
                                                        "ogg-44100-stereo-128.ogg");
                                                }},
                                    CraftedFile{"SkeletonWithoutVorbis",
                                                [](const fs::path& path) {
                                                    return Unread(path, SkeletonHead());
                                                }},
                                    // The fmt chunk after the bytes read at once, across their end and
        // beyond the head that the searches for Ogg pages and MPEG frames read.
        CraftedFile{"FmtBeyondTheLead",
                    [](const fs::path& path) {
                        return Wave(path,
                                    Chunk("LIST", 5000, std::string(5000, 'x')) +
                                        Chunk("fmt ", 16, PcmFormat) + Chunk("data", 4, "abcd"),
                                    Pcm44100Stereo);
                    }},
        CraftedFile{"FmtAcrossTheEndOfTheLead",
                    [](const fs::path& path) {
                        return Wave(path,
                                    Chunk("LIST", 4070, std::string(4070, 'x')) +
                                        Chunk("fmt ", 16, PcmFormat) + Chunk("data", 4, "abcd"),
                                    Pcm44100Stereo);
                    }},
        CraftedFile{"FmtBeyondTheHead",
                    [](const fs::path& path) {
                        return Wave(path,
                                    Chunk("LIST", 70000, std::string(70000, 'x')) +
                                        Chunk("fmt ", 16, PcmFormat) + Chunk("data", 4, "abcd"),
                                    Pcm44100Stereo);
                    }},
        CraftedFile{"JunkBeforeOgg",
                                                [](const fs::path& path) {
                                                    return AsFixture(
                                                        path,
                                                        Junk(500) +
                                                            Fixture("ogg-44100-stereo-128.ogg"),
                                                        "ogg-44100-stereo-128.ogg");
                                                }},
                                    CraftedFile{"JunkUpToTheBoundBeforeOgg",
                                                [](const fs::path& path) {
                                                    return AsFixture(
                                                        path,
                                                        Junk(JunkBound - 1) +
                                                            Fixture("ogg-44100-stereo-128.ogg"),
                                                        "ogg-44100-stereo-128.ogg");
                                                }},
                                    // The head's end cuts the capture pattern after "Og" and after
                                    // "Ogg".
                                    CraftedFile{"JunkEndingTwoBytesBeforeTheBoundBeforeOgg",
                                                [](const fs::path& path) {
                                                    return AsFixture(
                                                        path,
                                                        Junk(JunkBound - 2) +
                                                            Fixture("ogg-44100-stereo-128.ogg"),
                                                        "ogg-44100-stereo-128.ogg");
                                                }},
                                    CraftedFile{"JunkEndingThreeBytesBeforeTheBoundBeforeOgg",
                                                [](const fs::path& path) {
                                                    return AsFixture(
                                                        path,
                                                        Junk(JunkBound - 3) +
                                                            Fixture("ogg-44100-stereo-128.ogg"),
                                                        "ogg-44100-stereo-128.ogg");
                                                }},
                                    // Capture patterns and parts of them that begin no page come
                                    // first.
                                    CraftedFile{"CapturePatternsInTheJunkBeforeOgg",
                                                [](const fs::path& path) {
                                                    std::string junk;
                                                    for (int i = 0; i < 15; ++i)
                                                        junk += Junk(100) + "OOgOggOggS" +
                                                                std::string(30, '\0');
                                                    return AsFixture(
                                                        path,
                                                        junk + Fixture("ogg-44100-stereo-128.ogg"),
                                                        "ogg-44100-stereo-128.ogg");
                                                }},
                                    CraftedFile{"JunkBeyondTheBoundBeforeOgg",
                                                [](const fs::path& path) {
                                                    return Unread(
                                                        path,
                                                        Junk(JunkBound) +
                                                            Fixture("ogg-44100-stereo-128.ogg"));
                                                }},
                                    CraftedFile{"JunkBeforeMpeg",
                                                [](const fs::path& path) {
                                                    return AsFixture(
                                                        path,
                                                        Junk(40000) +
                                                            Fixture("cbr-44100-stereo-128.mp3"),
                                                        "cbr-44100-stereo-128.mp3");
                                                }},
                                    // One frame header alone in the junk is not the stream's start.
                                    CraftedFile{"JunkWithASyncPatternBeforeMpeg",
                                                [](const fs::path& path) {
                                                    return AsFixture(
                                                        path,
                                                        Junk(300) +
                                                            std::string("\xFF\xFB\x90\x00", 4) +
                                                            Junk(300) +
                                                            Fixture("mp2-48000-mono-64.mp2"),
                                                        "mp2-48000-mono-64.mp2");
                                                }},
                                    CraftedFile{"JunkUpToTheBoundAfterId3v2",
                                                [](const fs::path& path) {
                                                    return AsFixture(
                                                        path,
                                                        std::string(
                                                            "ID3\x03\x00\x00\x00\x00\x00\x00", 10) +
                                                            Junk(JunkBound - 1) +
                                                            Fixture("cbr-44100-stereo-128.mp3"),
                                                        "cbr-44100-stereo-128.mp3");
                                                }},
                                    CraftedFile{"JunkBeyondTheBoundBeforeMpeg",
                                                [](const fs::path& path) {
                                                    return Unread(
                                                        path,
                                                        Junk(JunkBound) +
                                                            Fixture("cbr-44100-stereo-128.mp3"));
                                                }}),
                         [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace orv::testing
