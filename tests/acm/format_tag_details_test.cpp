// acmFormatTagDetailsA as a caller with a null driver handle sees it.
#include "orvacm/acm.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

// The record the library passes: the published fields and a name buffer of
// 128 bytes, 152 bytes in all.
struct LargeDetails {
    ACMFORMATTAGDETAILSA details;
    char tail[152 - sizeof(ACMFORMATTAGDETAILSA)];
};

ACMFORMATTAGDETAILSA Request(DWORD tag) {
    ACMFORMATTAGDETAILSA details{};
    details.cbStruct = sizeof details;
    details.dwFormatTag = tag;
    return details;
}

struct KnownTag {
    DWORD tag;
    DWORD formatSize;
    DWORD support;
    DWORD standardFormats;
    const char* name;
};

TEST(FormatTagDetails, DescribesTheTagsOfTheStandardDrivers) {
    const KnownTag known[] = {
        {.tag = WAVE_FORMAT_PCM,
         .formatSize = 16,
         .support = ACMDRIVERDETAILS_SUPPORTF_CONVERTER,
         .standardFormats = 16,
         .name = "PCM"},
        {.tag = WAVE_FORMAT_IMA_ADPCM,
         .formatSize = 20,
         .support = ACMDRIVERDETAILS_SUPPORTF_CODEC,
         .standardFormats = 8,
         .name = "IMA ADPCM"},
    };
    for (const KnownTag& expected : known) {
        ACMFORMATTAGDETAILSA details = Request(expected.tag);
        ASSERT_EQ(acmFormatTagDetailsA(nullptr, &details, ACM_FORMATTAGDETAILSF_FORMATTAG),
                  MMSYSERR_NOERROR)
            << expected.name;
        EXPECT_EQ(details.cbStruct, sizeof details);
        EXPECT_EQ(details.dwFormatTag, expected.tag);
        EXPECT_EQ(details.cbFormatSize, expected.formatSize) << expected.name;
        EXPECT_EQ(details.fdwSupport, expected.support) << expected.name;
        EXPECT_EQ(details.cStandardFormats, expected.standardFormats) << expected.name;
        EXPECT_STREQ(details.szFormatTag, expected.name);
    }
}

TEST(FormatTagDetails, TagWithoutDriverLeavesTheRecordAsItWas) {
    // 0xFFFF8001 is what a negative 16-bit tag becomes when sign-extended.
    for (DWORD tag : {0x0002u, 0x0055u, 0x0161u, 0xFFFF8001u, 0x00010001u}) {
        ACMFORMATTAGDETAILSA details = Request(tag);
        const ACMFORMATTAGDETAILSA before = details;
        EXPECT_EQ(acmFormatTagDetailsA(nullptr, &details, ACM_FORMATTAGDETAILSF_FORMATTAG),
                  ACMERR_NOTPOSSIBLE)
            << tag;
        EXPECT_EQ(std::memcmp(&details, &before, sizeof details), 0) << tag;
    }
}

TEST(FormatTagDetails, LargerRecordIsFilledOnlyInItsPublishedPart) {
    LargeDetails record;
    std::memset(&record, 0x5A, sizeof record);
    record.details = Request(WAVE_FORMAT_IMA_ADPCM);
    record.details.cbStruct = sizeof record;
    ASSERT_EQ(acmFormatTagDetailsA(nullptr, &record.details, ACM_FORMATTAGDETAILSF_FORMATTAG),
              MMSYSERR_NOERROR);
    EXPECT_EQ(record.details.cbStruct, sizeof(ACMFORMATTAGDETAILSA));
    EXPECT_EQ(record.details.cbFormatSize, 20u);
    EXPECT_EQ(std::string(record.tail, sizeof record.tail), std::string(sizeof record.tail, 0x5A));
}

TEST(FormatTagDetails, LargestSizeOfAllTagsOrOfOne) {
    ACMFORMATTAGDETAILSA all = Request(WAVE_FORMAT_UNKNOWN);
    ASSERT_EQ(acmFormatTagDetailsA(nullptr, &all, ACM_FORMATTAGDETAILSF_LARGESTSIZE),
              MMSYSERR_NOERROR);
    EXPECT_EQ(all.dwFormatTag, WAVE_FORMAT_IMA_ADPCM);
    EXPECT_EQ(all.cbFormatSize, 20u);

    ACMFORMATTAGDETAILSA pcm = Request(WAVE_FORMAT_PCM);
    ASSERT_EQ(acmFormatTagDetailsA(nullptr, &pcm, ACM_FORMATTAGDETAILSF_LARGESTSIZE),
              MMSYSERR_NOERROR);
    EXPECT_EQ(pcm.cbFormatSize, 16u);
}

struct BadCall {
    const char* what;
    HACMDRIVER driver;
    DWORD cbStruct;
    DWORD tag;
    DWORD flags;
    MMRESULT expected;
};

TEST(FormatTagDetails, RefusesBadArgumentsWithoutWriting) {
    auto* someDriver = reinterpret_cast<HACMDRIVER>(0x1234);
    const BadCall calls[] = {
        {.what = "record too small",
         .driver = nullptr,
         .cbStruct = sizeof(ACMFORMATTAGDETAILSA) - 1,
         .tag = WAVE_FORMAT_PCM,
         .flags = ACM_FORMATTAGDETAILSF_FORMATTAG,
         .expected = MMSYSERR_INVALPARAM},
        {.what = "record size 0",
         .driver = nullptr,
         .cbStruct = 0,
         .tag = WAVE_FORMAT_PCM,
         .flags = ACM_FORMATTAGDETAILSF_FORMATTAG,
         .expected = MMSYSERR_INVALPARAM},
        {.what = "unknown tag asked by tag",
         .driver = nullptr,
         .cbStruct = sizeof(ACMFORMATTAGDETAILSA),
         .tag = WAVE_FORMAT_UNKNOWN,
         .flags = ACM_FORMATTAGDETAILSF_FORMATTAG,
         .expected = MMSYSERR_INVALPARAM},
        {.what = "flag outside the query mask",
         .driver = nullptr,
         .cbStruct = sizeof(ACMFORMATTAGDETAILSA),
         .tag = WAVE_FORMAT_PCM,
         .flags = ACM_FORMATTAGDETAILSF_FORMATTAG | 0x10,
         .expected = MMSYSERR_INVALFLAG},
        {.what = "undefined query",
         .driver = nullptr,
         .cbStruct = sizeof(ACMFORMATTAGDETAILSA),
         .tag = WAVE_FORMAT_PCM,
         .flags = 0x7,
         .expected = MMSYSERR_INVALFLAG},
        {.what = "query by index needs a driver",
         .driver = nullptr,
         .cbStruct = sizeof(ACMFORMATTAGDETAILSA),
         .tag = WAVE_FORMAT_PCM,
         .flags = ACM_FORMATTAGDETAILSF_INDEX,
         .expected = MMSYSERR_INVALHANDLE},
        {.what = "driver handle never handed out",
         .driver = someDriver,
         .cbStruct = sizeof(ACMFORMATTAGDETAILSA),
         .tag = WAVE_FORMAT_PCM,
         .flags = ACM_FORMATTAGDETAILSF_FORMATTAG,
         .expected = MMSYSERR_INVALHANDLE},
    };
    for (const BadCall& call : calls) {
        ACMFORMATTAGDETAILSA details = Request(call.tag);
        details.cbStruct = call.cbStruct;
        const ACMFORMATTAGDETAILSA before = details;
        EXPECT_EQ(acmFormatTagDetailsA(call.driver, &details, call.flags), call.expected)
            << call.what;
        EXPECT_EQ(std::memcmp(&details, &before, sizeof details), 0) << call.what;
    }
    EXPECT_EQ(acmFormatTagDetailsA(nullptr, nullptr, ACM_FORMATTAGDETAILSF_FORMATTAG),
              MMSYSERR_INVALPARAM);
}

} // namespace
