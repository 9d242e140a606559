// Reads and out pointers before a successful open or encoding setup.
#include "codec_fixture.h"

#include <gtest/gtest.h>
#include <ostream>

namespace orv::testing {
namespace {

using StreamRead = HRESULT (STDMETHODCALLTYPE IAudioCodecComponent::*)(LONG*);

struct Read {
    const char* name;
    StreamRead read;
};
void PrintTo(const Read& read, std::ostream* out) {
    *out << read.name;
}

class StreamReadBeforeOpen : public ::testing::TestWithParam<Read> {};

TEST_P(StreamReadBeforeOpen, FailsWithAnErrorAndAZeroResult) {
    auto codec = NewAudioCodec();
    LONG value = 12345;
    EXPECT_EQ(((*codec).*GetParam().read)(&value), CTL_E_ILLEGALFUNCTIONCALL);
    EXPECT_EQ(value, 0);
    EXPECT_NE(LastErrorDescription().find("No audio file is open"), std::string::npos);
}

TEST_P(StreamReadBeforeOpen, FailsWithANullOutPointer) {
    auto codec = NewAudioCodec();
    EXPECT_EQ(((*codec).*GetParam().read)(nullptr), E_POINTER);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, StreamReadBeforeOpen,
    ::testing::Values(Read{"SampleRate", &IAudioCodecComponent::get_StreamSampleRate},
                      Read{"Channels", &IAudioCodecComponent::get_StreamChannels},
                      Read{"BitRate", &IAudioCodecComponent::get_StreamBitRate},
                      Read{"FormatTag", &IAudioCodecComponent::get_StreamFormatTag}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(CallOrder, IsOpenIsFalseOnANewInstanceAndCloseWithoutOpenSucceeds) {
    auto codec = NewAudioCodec();
    VARIANT_BOOL open = VARIANT_TRUE;
    ASSERT_EQ(codec->get_IsOpen(&open), S_OK);
    EXPECT_EQ(open, VARIANT_FALSE);
    EXPECT_EQ(codec->CloseFile(), S_OK);
    EXPECT_EQ(codec->get_IsOpen(nullptr), E_POINTER);
}

TEST(CallOrder, EncoderQuestionsRefuseANullOutPointer) {
    auto codec = NewAudioCodec();
    EXPECT_EQ(codec->SupportsMpegBitRate(44100, 128, 2, nullptr), E_POINTER);
    EXPECT_EQ(codec->SupportsOggBitRate(44100, 2, 128, 0, 0, nullptr), E_POINTER);
}

} // namespace
} // namespace orv::testing
