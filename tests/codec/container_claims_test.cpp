// What Ogg and ASF headers claim, used only where it holds: Ogg pages by
// their checksums, granule positions as signed numbers, a length or a
// nominal rate only where the average it gives is one Vorbis can have; an
// ASF audio stream's format as long as its stream properties object says.
// Each crafted from a fixture and read in a child process with bounded time
// and memory.
#include "codec_fixture.h"
#include "fixtures/audio_fixtures.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;

const std::string OggFixture = "ogg-44100-stereo-128.ogg";
const std::string WmaFixture = "wma-44100-stereo-128.wma";

std::size_t LastOggPage(const std::string& ogg) {
    return ogg.rfind("OggS");
}

// The fixture with its nominal rate set, and an edit of its pages after it.
std::string OggWith(std::int32_t nominalBitRate,
                    const std::function<void(std::string&)>& edit = {}) {
    std::string ogg = FileBytes(FixturesFolder() / OggFixture);
    ogg.replace(ogg.find("\x01vorbis") + 20, 4, Le32(static_cast<std::uint32_t>(nominalBitRate)));
    ResealOggPage(ogg, 0);
    if (edit)
        edit(ogg);
    return ogg;
}

// The fixture's last page with another granule position, checksum right.
std::string OggEndingAt(std::int64_t granule) {
    return OggWith(0, [granule](std::string& ogg) {
        const std::size_t last = LastOggPage(ogg);
        ogg.replace(last + 6, 8, Le64(static_cast<std::uint64_t>(granule)));
        ResealOggPage(ogg, last);
    });
}

Expected WrittenOgg(const fs::path& path, const std::string& ogg, LONG bitRate) {
    WriteFileBytes(path, ogg);
    return {S_OK, 44100, 2, bitRate, 0};
}

Expected RefusedOgg(const fs::path& path, const std::string& ogg) {
    WriteFileBytes(path, ogg);
    return Refused;
}

// The average over the fixture's size and half a second.
LONG FixtureAverage() {
    return static_cast<LONG>(
        std::round(static_cast<double>(FileBytes(FixturesFolder() / OggFixture).size()) * 16));
}

// The fixture's stream properties object holds a WAVEFORMATEX of 28 bytes
// and 8 bytes of error correction data; these set the lengths it gives them.
std::string WmaWith(std::uint32_t typeSpecificLength, std::uint32_t errorCorrectionLength) {
    std::string wma = FileBytes(FixturesFolder() / WmaFixture);
    const std::string streamProperties(
        "\x91\x07\xDC\xB7\xB7\xA9\xCF\x11\x8E\xE6\x00\xC0\x0C\x20\x53\x65", 16);
    const std::size_t object = wma.find(streamProperties);
    wma.replace(object + 64, 8, Le32(typeSpecificLength) + Le32(errorCorrectionLength));
    return wma;
}

Expected RefusedWma(const fs::path& path, const std::string& wma) {
    WriteFileBytes(path, wma);
    return Refused;
}

class ContainerClaims : public ::testing::TestWithParam<CraftedFile> {};

TEST_P(ContainerClaims, AreUsedOnlyWhereTheyHold) {
    ExpectCraftedReading(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Crafted, ContainerClaims,
    ::testing::Values(
        // A changed channel count with the old checksum: no page, so no file.
        CraftedFile{"OggPageOfWrongChecksum",
                    [](const fs::path& path) {
                        std::string ogg = FileBytes(FixturesFolder() / OggFixture);
                        ogg[ogg.find("\x01vorbis") + 11] = 6;
                        return RefusedOgg(path, ogg);
                    }},
        CraftedFile{"OggLastPageOfWrongChecksum",
                    [](const fs::path& path) {
                        return RefusedOgg(path, OggWith(0, [](std::string& ogg) {
                                              ogg[LastOggPage(ogg) + 6] ^= 1;
                                          }));
                    }},
        CraftedFile{"OggLengthOfMinusTwo",
                    [](const fs::path& path) {
                        return RefusedOgg(path, OggEndingAt(-2));
                    }},
        CraftedFile{"OggLengthOf2To62",
                    [](const fs::path& path) {
                        return RefusedOgg(path, OggEndingAt(std::int64_t{1} << 62));
                    }},
        CraftedFile{"OggLengthOf23Samples",
                    [](const fs::path& path) {
                        return RefusedOgg(path, OggEndingAt(23));
                    }},
        CraftedFile{"OggTrueLengthWithoutNominalRate",
                    [](const fs::path& path) {
                        return WrittenOgg(path, OggEndingAt(22050), FixtureAverage());
                    }},
        // No Vorbis stream has 2 Gbit/s or 1 bit/s: the length tells.
        CraftedFile{"OggNominalRateBeyondVorbis",
                    [](const fs::path& path) {
                        return WrittenOgg(path, OggWith(0x7FFFFFFF), FixtureAverage());
                    }},
        CraftedFile{"OggNominalRateBelowVorbis",
                    [](const fs::path& path) {
                        return WrittenOgg(path, OggWith(1), FixtureAverage());
                    }},
        CraftedFile{"AsfFormatOfNoBytes",
                    [](const fs::path& path) {
                        return RefusedWma(path, WmaWith(0, 36));
                    }},
        CraftedFile{"AsfFormatOfTenBytes",
                    [](const fs::path& path) {
                        return RefusedWma(path, WmaWith(10, 26));
                    }},
        CraftedFile{"AsfErrorCorrectionBeyondTheObject",
                    [](const fs::path& path) {
                        return RefusedWma(path, WmaWith(28, 100));
                    }},
        // The first 14 bytes of the same record: the WAVEFORMAT it begins with.
        CraftedFile{"AsfWaveFormatOfFourteenBytes",
                    [](const fs::path& path) {
                        WriteFileBytes(path, WmaWith(14, 22));
                        const auto fixture = ExpectedStreamOf(WmaFixture);
                        return Expected{.status = S_OK,
                                        .sampleRate = fixture.sampleRate,
                                        .channels = fixture.channels,
                                        .bitRate = fixture.bitRate,
                                        .formatTag = fixture.formatTag};
                    }}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace orv::testing
