// The byte rate and the derived values as a host sees them: the object
// created by ProgID from the registered library, every call through
// _CAudioFormat.
#include "orvane/orvane.h"
#include "scripted_components.h"

#include <gtest/gtest.h>

namespace orv::byte_rate_test {
namespace {

using Calls = std::vector<std::string>;

class ComponentByteRate : public ::testing::Test {
protected:
    void SetUp() override {
        testing::RegisterModule(testing::LibraryPath());
        format = testing::CreateAudioFormat();
        ASSERT_TRUE(format);
    }

    LONG BytesPerSecond() {
        LONG bytes = 0;
        EXPECT_EQ(format->get_BytesPerSecond(&bytes), S_OK);
        return bytes;
    }
    LONG BitRate() {
        enBitRate bitRate{};
        EXPECT_EQ(format->get_BitRate(&bitRate), S_OK);
        return bitRate;
    }
    VARIANT_BOOL Edited() {
        VARIANT_BOOL edited = VARIANT_TRUE;
        EXPECT_EQ(format->get_Edited(&edited), S_OK);
        return edited;
    }
    // The values written while the object is MP3, which derives nothing, and
    // then the change to the type asked for.
    HRESULT Become(enFormatType type, LONG tag, LONG sampleRate, LONG channels) {
        EXPECT_EQ(format->put_FormatType(ft_MP3), S_OK);
        EXPECT_EQ(format->put_WAVFormatTag(static_cast<enWAVFormatTags>(tag)), S_OK);
        EXPECT_EQ(format->put_SampleRate(static_cast<enFrequency>(sampleRate)), S_OK);
        EXPECT_EQ(format->put_Channels(static_cast<enChannels>(channels)), S_OK);
        EXPECT_EQ(format->put_Edited(VARIANT_FALSE), S_OK);
        return format->put_FormatType(type);
    }

    InstalledStandIns standIns;
    com::ComPtr<_CAudioFormat> format;
};

TEST_F(ComponentByteRate, NewObjectHasTheBitRateOfDefaultPcm) {
    EXPECT_EQ(BytesPerSecond(), 176400);
    EXPECT_EQ(BitRate(), 1378);
    EXPECT_EQ(Edited(), VARIANT_FALSE);
}

TEST_F(ComponentByteRate, WavFromTheStandardDrivers) {
    const struct {
        LONG tag;
        LONG sampleRate;
        LONG channels;
        LONG bytesPerSecond;
        LONG bitRate;
    } cases[] = {
        {.tag = PCM, .sampleRate = 44100, .channels = 1, .bytesPerSecond = 88200, .bitRate = 689},
        {.tag = PCM, .sampleRate = 22050, .channels = 1, .bytesPerSecond = 44100, .bitRate = 345},
        {.tag = IMA_ADPCM,
         .sampleRate = 22050,
         .channels = 1,
         .bytesPerSecond = 11100,
         .bitRate = 87},
        {.tag = IMA_ADPCM, .sampleRate = 48000, .channels = 2, .bytesPerSecond = 0, .bitRate = 0},
        {.tag = 2, .sampleRate = 44100, .channels = 2, .bytesPerSecond = 0, .bitRate = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tag " << c.tag << ", " << c.sampleRate << " Hz, "
                                          << c.channels << " channels");
        ASSERT_EQ(Become(ft_WAV, c.tag, c.sampleRate, c.channels), S_OK);
        EXPECT_EQ(BytesPerSecond(), c.bytesPerSecond);
        EXPECT_EQ(BitRate(), c.bitRate);
    }
}

TEST_F(ComponentByteRate, OverflowFailsTheWriteThatDerives) {
    EXPECT_EQ(Become(ft_WAV, PCM, 44100, 40000), CTL_E_OVERFLOW);
    enFormatType type{};
    ASSERT_EQ(format->get_FormatType(&type), S_OK);
    EXPECT_EQ(type, ft_WAV) << "the failing write keeps its value";
    EXPECT_EQ(Edited(), VARIANT_FALSE);
    LONG bytes = 0;
    EXPECT_EQ(format->get_BytesPerSecond(&bytes), CTL_E_OVERFLOW);
    EXPECT_EQ(format->put_SampleRate(FQ_22_KHZ), CTL_E_OVERFLOW);
    EXPECT_EQ(Edited(), VARIANT_FALSE);
}

TEST_F(ComponentByteRate, Mp3FromTheBitRate) {
    ASSERT_EQ(format->put_FormatType(ft_MP3), S_OK);
    ASSERT_EQ(format->put_BitRate(BR_128_KBPS), S_OK);
    EXPECT_EQ(BytesPerSecond(), 16384);
    ASSERT_EQ(format->put_BitRate(static_cast<enBitRate>(3000000)), S_OK);
    LONG bytes = 0;
    EXPECT_EQ(format->get_BytesPerSecond(&bytes), CTL_E_OVERFLOW);
}

TEST_F(ComponentByteRate, OggAsksTheCodec) {
    Codec().streamBitRate = 96000;
    ASSERT_EQ(Become(ft_OGG, PCM, 48000, 1), S_OK);
    ASSERT_EQ(format->put_BitRate(BR_96_KBPS), S_OK);
    EXPECT_EQ(BytesPerSecond(), 12000);
    EXPECT_EQ(Codec().calls,
              (Calls{"SetOggEncoding(48000, 1, 96, 0, 0, -1)", "get_StreamBitRate"}));
}

TEST_F(ComponentByteRate, WmaProfileValuesBecomeTheProperties) {
    Profiles().everyNumber->sampleRate = 32000;
    Profiles().everyNumber->channels = 1;
    Profiles().everyNumber->bitRate = 64040;
    Profiles().everyNumber->bitsPerSample = 8;
    ASSERT_EQ(format->put_FormatType(ft_WMA), S_OK);
    ASSERT_EQ(format->put_WMAProfile(ISDN_64Kbps_STEREO), S_OK);
    enFrequency sampleRate{};
    enChannels channels{};
    SHORT bitsPerSample = 0;
    ASSERT_EQ(format->get_SampleRate(&sampleRate), S_OK);
    ASSERT_EQ(format->get_Channels(&channels), S_OK);
    ASSERT_EQ(format->get_BitsPerSample(&bitsPerSample), S_OK);
    EXPECT_EQ(sampleRate, 32000);
    EXPECT_EQ(channels, 1);
    EXPECT_EQ(bitsPerSample, 8);
    EXPECT_EQ(BitRate(), 64);
    EXPECT_EQ(BytesPerSecond(), 8005);
}

} // namespace
} // namespace orv::byte_rate_test
