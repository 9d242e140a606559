// The records sit in memory exactly as the published layouts place them.
#include "orvacm/acm.h"

#include <cstddef>
#include <gtest/gtest.h>

namespace {

struct FieldPlace {
    const char* field;
    std::size_t offset;
    std::size_t expected;
};

TEST(RecordLayouts, FieldsAtTheirPublishedOffsets) {
    const FieldPlace places[] = {
        {"WAVEFORMATEX.wFormatTag", offsetof(WAVEFORMATEX, wFormatTag), 0},
        {"WAVEFORMATEX.nChannels", offsetof(WAVEFORMATEX, nChannels), 2},
        {"WAVEFORMATEX.nSamplesPerSec", offsetof(WAVEFORMATEX, nSamplesPerSec), 4},
        {"WAVEFORMATEX.nAvgBytesPerSec", offsetof(WAVEFORMATEX, nAvgBytesPerSec), 8},
        {"WAVEFORMATEX.nBlockAlign", offsetof(WAVEFORMATEX, nBlockAlign), 12},
        {"WAVEFORMATEX.wBitsPerSample", offsetof(WAVEFORMATEX, wBitsPerSample), 14},
        {"WAVEFORMATEX.cbSize", offsetof(WAVEFORMATEX, cbSize), 16},
        {"PCMWAVEFORMAT.wBitsPerSample", offsetof(PCMWAVEFORMAT, wBitsPerSample), 14},
        {"IMAADPCMWAVEFORMAT.wSamplesPerBlock", offsetof(IMAADPCMWAVEFORMAT, wSamplesPerBlock), 18},
        {"ACMFORMATTAGDETAILSA.dwFormatTagIndex", offsetof(ACMFORMATTAGDETAILSA, dwFormatTagIndex),
         4},
        {"ACMFORMATTAGDETAILSA.dwFormatTag", offsetof(ACMFORMATTAGDETAILSA, dwFormatTag), 8},
        {"ACMFORMATTAGDETAILSA.cbFormatSize", offsetof(ACMFORMATTAGDETAILSA, cbFormatSize), 12},
        {"ACMFORMATTAGDETAILSA.fdwSupport", offsetof(ACMFORMATTAGDETAILSA, fdwSupport), 16},
        {"ACMFORMATTAGDETAILSA.cStandardFormats", offsetof(ACMFORMATTAGDETAILSA, cStandardFormats),
         20},
        {"ACMFORMATTAGDETAILSA.szFormatTag", offsetof(ACMFORMATTAGDETAILSA, szFormatTag), 24},
    };
    for (const FieldPlace& place : places)
        EXPECT_EQ(place.offset, place.expected) << place.field;
}

TEST(RecordLayouts, RecordsAreSizedAndPackedAsPublished) {
    EXPECT_EQ(sizeof(WAVEFORMATEX), 18u);
    EXPECT_EQ(alignof(WAVEFORMATEX), 1u);
    EXPECT_EQ(sizeof(PCMWAVEFORMAT), 16u);
    EXPECT_EQ(sizeof(IMAADPCMWAVEFORMAT), 20u);
    EXPECT_EQ(sizeof(ACMFORMATTAGDETAILSA), 72u);
}

} // namespace
