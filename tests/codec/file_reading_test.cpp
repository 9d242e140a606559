// Every value the component reports for every readable fixture, against what
// the encoders were asked for or what an independent reader measured.
#include "codec_fixture.h"
#include "fixtures/audio_fixtures.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/text.h"

#include <gtest/gtest.h>

namespace orv::testing {
namespace {

com::Bstr PathOf(const std::string& file) {
    return com::Bstr(com::Utf8ToUtf16((FixturesFolder() / file).string()));
}

class FixtureReading : public ::testing::TestWithParam<ExpectedStream> {};

TEST_P(FixtureReading, ReportsEveryValueOfTheFile) {
    const ExpectedStream& expected = GetParam();
    auto codec = NewAudioCodec();
    ASSERT_EQ(codec->put_OpenOption(VARIANT_TRUE), S_OK);
    auto path = PathOf(expected.file);
    ASSERT_EQ(codec->OpenFile(path.get(), 0, 1), S_OK) << LastErrorDescription();

    VARIANT_BOOL open = VARIANT_FALSE;
    LONG sampleRate = 0, channels = 0, bitRate = 0, formatTag = -1;
    ASSERT_EQ(codec->get_IsOpen(&open), S_OK);
    ASSERT_EQ(codec->get_StreamSampleRate(&sampleRate), S_OK);
    ASSERT_EQ(codec->get_StreamChannels(&channels), S_OK);
    ASSERT_EQ(codec->get_StreamBitRate(&bitRate), S_OK);
    ASSERT_EQ(codec->get_StreamFormatTag(&formatTag), S_OK);
    EXPECT_EQ(open, VARIANT_TRUE);
    EXPECT_EQ(sampleRate, expected.sampleRate);
    EXPECT_EQ(channels, expected.channels);
    EXPECT_EQ(bitRate, expected.bitRate);
    EXPECT_EQ(formatTag, expected.formatTag);

    ASSERT_EQ(codec->CloseFile(), S_OK);
    ASSERT_EQ(codec->get_IsOpen(&open), S_OK);
    EXPECT_EQ(open, VARIANT_FALSE);
    EXPECT_NE(codec->get_StreamSampleRate(&sampleRate), S_OK);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureReading, ::testing::ValuesIn(ExpectedStreams()),
                         [](const auto& test) { return TestNameOf(test.param.file); });

TEST(FileReading, ASecondOpenReplacesTheFirstFile) {
    auto codec = NewAudioCodec();
    auto first = PathOf("cbr-44100-stereo-128.mp3");
    auto second = PathOf("pcm-8000-mono.wav");
    ASSERT_EQ(codec->OpenFile(first.get(), 0, 1), S_OK);
    ASSERT_EQ(codec->OpenFile(second.get(), 0, 1), S_OK);
    LONG sampleRate = 0, bitRate = 0;
    ASSERT_EQ(codec->get_StreamSampleRate(&sampleRate), S_OK);
    ASSERT_EQ(codec->get_StreamBitRate(&bitRate), S_OK);
    EXPECT_EQ(sampleRate, 8000);
    EXPECT_EQ(bitRate, 128000);
}

TEST(FileReading, AFailedOpenLeavesNoFileOpen) {
    auto codec = NewAudioCodec();
    auto good = PathOf("cbr-44100-stereo-128.mp3");
    auto bad = PathOf("bad/text-file.mp3");
    ASSERT_EQ(codec->OpenFile(good.get(), 0, 1), S_OK);
    ASSERT_NE(codec->OpenFile(bad.get(), 0, 1), S_OK);
    VARIANT_BOOL open = VARIANT_TRUE;
    LONG bitRate = -1;
    ASSERT_EQ(codec->get_IsOpen(&open), S_OK);
    EXPECT_EQ(open, VARIANT_FALSE);
    EXPECT_NE(codec->get_StreamBitRate(&bitRate), S_OK);
}

} // namespace
} // namespace orv::testing
