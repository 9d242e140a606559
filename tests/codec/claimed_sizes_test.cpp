// Files whose headers claim gigabytes: chunks, tags and objects that claim
// about 4 GB in sparse files of 5 to 17 GB, and audio followed by gigabytes of
// zeros, each read in a child process with bounded time and memory.
// Reading these by their claims took 5 to 28 s and up to 4.2 GB.
#include "codec_fixture.h"
#include "fixtures/audio_fixtures.h"

#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t GiB = 1024ULL * 1024 * 1024;
constexpr std::uint32_t ClaimOf4GB = 0xFFFFFFF0;

// WAVEFORMATEX of 44,100 Hz stereo 16-bit PCM.
const std::string PcmFormat = std::string("\x01\x00\x02\x00", 4) + Le32(44100) + Le32(176400) +
                              std::string("\x04\x00\x10\x00", 4);

// A sparse file of the given size with the given bytes at their offsets.
class SparseFile {
public:
    SparseFile(const fs::path& path, std::uint64_t size) : path_(path) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        EXPECT_GE(fd, 0) << std::strerror(errno);
        EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0) << std::strerror(errno);
        ::close(fd);
    }
    SparseFile& Write(std::uint64_t offset, std::string_view bytes) {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        EXPECT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)),
                  static_cast<ssize_t>(bytes.size()));
        ::close(fd);
        return *this;
    }

private:
    fs::path path_;
};

const Expected Pcm44100Stereo{
    .status = S_OK, .sampleRate = 44100, .channels = 2, .bitRate = 1411200, .formatTag = 1};

Expected FormatChunkClaiming4GB(const fs::path& path) {
    SparseFile(path, 5 * GiB)
        .Write(0, "RIFF" + Le32(ClaimOf4GB) + "WAVE" + Chunk("fmt ", ClaimOf4GB, PcmFormat));
    return Pcm44100Stereo;
}

// A LIST chunk of that claim, then the fmt chunk where the claim ends.
Expected ListChunkClaiming4GB(const fs::path& path) {
    const std::uint64_t fmt = 12 + 8 + std::uint64_t{ClaimOf4GB};
    SparseFile(path, 5 * GiB)
        .Write(0, "RIFF" + Le32(ClaimOf4GB) + "WAVE" + Chunk("LIST", ClaimOf4GB, "INFO"))
        .Write(fmt, Chunk("fmt ", 16, PcmFormat) + Chunk("data", ClaimOf4GB));
    return Pcm44100Stereo;
}

Expected FourChunksClaiming4GBEach(const fs::path& path) {
    SparseFile file(path, 17 * GiB);
    file.Write(0, "RIFF" + Le32(ClaimOf4GB) + "WAVE");
    std::uint64_t position = 12;
    for (const char* name : {"LIST", "junk", "ID3 ", "LIST"}) {
        file.Write(position, Chunk(name, ClaimOf4GB));
        position += 8 + std::uint64_t{ClaimOf4GB};
    }
    file.Write(position, Chunk("fmt ", 16, PcmFormat));
    return Pcm44100Stereo;
}

// An ID3v2 tag inside the chunk that claims its largest size, 256 MB.
Expected Id3ChunkClaiming4GB(const fs::path& path) {
    const std::string id3 = std::string("ID3\x04\x00\x00\x7F\x7F\x7F\x7F", 10);
    SparseFile(path, 5 * GiB)
        .Write(0, "RIFF" + Le32(ClaimOf4GB) + "WAVE" + Chunk("ID3 ", ClaimOf4GB, id3))
        .Write(12 + 8 + std::uint64_t{ClaimOf4GB}, Chunk("fmt ", 16, PcmFormat));
    return Pcm44100Stereo;
}

Expected OggFollowedBy5GBOfZeros(const fs::path& path) {
    const std::string ogg = FileBytes(FixturesFolder() / "ogg-44100-stereo-128.ogg");
    SparseFile(path, ogg.size() + 5 * GiB).Write(0, ogg);
    const auto expected = ExpectedStreamOf("ogg-44100-stereo-128.ogg");
    return {S_OK, expected.sampleRate, expected.channels, expected.bitRate, expected.formatTag};
}

// The fixture with its nominal bit rate 0, the page still whole.
std::string WithoutNominalRate() {
    std::string ogg = FileBytes(FixturesFolder() / "ogg-44100-stereo-128.ogg");
    ogg.replace(ogg.find("\x01vorbis") + 20, 4, Le32(0));
    ResealOggPage(ogg, 0);
    return ogg;
}

// A stream without a nominal bit rate reports its average from the last
// page: the fixture's half second of audio over its whole size.
Expected OggWithoutNominalRate(const fs::path& path) {
    const std::string ogg = WithoutNominalRate();
    WriteFileBytes(path, ogg);
    return {S_OK, 44100, 2, static_cast<LONG>(std::round(ogg.size() * 8.0 / 0.5)), 0};
}

// The same stream without a nominal bit rate needs its length, which the
// zeros hide from a bounded look at the end: a clear failure, soon.
Expected OggWithoutNominalRateFollowedByZeros(const fs::path& path) {
    const std::string ogg = WithoutNominalRate();
    SparseFile(path, ogg.size() + 5 * GiB).Write(0, WithoutNominalRate());
    return Refused;
}

Expected Mp3BehindAnId3v2TagClaiming256MB(const fs::path& path) {
    const std::string mp3 = FileBytes(FixturesFolder() / "cbr-44100-stereo-128.mp3");
    const std::uint64_t tagSize = 10 + 0x0FFFFFFFULL;
    SparseFile(path, tagSize + mp3.size() + 5 * GiB)
        .Write(0, std::string("ID3\x04\x00\x00\x7F\x7F\x7F\x7F", 10))
        .Write(tagSize, mp3);
    return {S_OK, 44100, 2, 128000, 0x55};
}

// An unknown header object of 4 GB before the fixture's stream properties.
Expected AsfObjectClaiming4GB(const fs::path& path) {
    const std::string wma = FileBytes(FixturesFolder() / "wma-44100-stereo-128.wma");
    const std::string streamGuid("\x91\x07\xDC\xB7\xB7\xA9\xCF\x11\x8E\xE6\x00\xC0\x0C\x20\x53\x65",
                                 16);
    const auto at = wma.find(streamGuid);
    std::uint64_t streamSize = 0;
    for (int i = 7; i >= 0; --i)
        streamSize = streamSize << 8 | static_cast<unsigned char>(wma[at + 16 + i]);
    const std::string stream = wma.substr(at, static_cast<std::size_t>(streamSize));
    const std::uint64_t unknownSize = 4 * GiB;
    const std::uint64_t headerSize = 30 + unknownSize + stream.size();
    SparseFile(path, headerSize + GiB)
        .Write(0, wma.substr(0, 16) + Le64(headerSize) + Le32(2) + std::string("\x01\x02", 2) +
                      std::string(16, '\x55') + Le64(unknownSize))
        .Write(30 + unknownSize, stream);
    const auto expected = ExpectedStreamOf("wma-44100-stereo-128.wma");
    return {S_OK, expected.sampleRate, expected.channels, expected.bitRate, expected.formatTag};
}

class ClaimedSizes : public ::testing::TestWithParam<CraftedFile> {};

TEST_P(ClaimedSizes, AreReadWithoutFollowingTheClaim) {
    ExpectCraftedReading(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Crafted, ClaimedSizes,
    ::testing::Values(CraftedFile{"FmtChunk", FormatChunkClaiming4GB},
                      CraftedFile{"ListChunk", ListChunkClaiming4GB},
                      CraftedFile{"FourChunksIn17GB", FourChunksClaiming4GBEach},
                      CraftedFile{"Id3Chunk", Id3ChunkClaiming4GB},
                      CraftedFile{"OggThenZeros", OggFollowedBy5GBOfZeros},
                      CraftedFile{"OggWithoutNominalRateThenZeros",
                                  OggWithoutNominalRateFollowedByZeros},
                      CraftedFile{"Mp3BehindHugeId3v2", Mp3BehindAnId3v2TagClaiming256MB},
                      CraftedFile{"AsfObject", AsfObjectClaiming4GB},
                      CraftedFile{"OggWithoutNominalRate", OggWithoutNominalRate}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace orv::testing
