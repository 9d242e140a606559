// OGG and MP2 ask a new codec instance for the bit rate of the encoding and
// take an eighth of it.
#include "format_under_test.h"
#include "scripted_components.h"

#include <gtest/gtest.h>

namespace orv::byte_rate_test {
namespace {

using Calls = std::vector<std::string>;

void SetEncoding(format::AudioFormat& format, LONG type, LONG sampleRate, LONG channels,
                 LONG bitRate) {
    format.SetFormatType(type);
    format.SetSampleRate(sampleRate);
    format.SetChannels(channels);
    format.SetBitRate(bitRate);
}

class EncoderByteRate : public ::testing::Test {
protected:
    InstalledStandIns standIns;
    FormatUnderTest f;
};

TEST_F(EncoderByteRate, OggPassesRateChannelsBitRateAndFixedOptions) {
    SetEncoding(f.format, ft_OGG, 44100, 2, 128);
    Codec().streamBitRate = 128000;
    EXPECT_EQ(f.format.BytesPerSecond().value(), 16000);
    EXPECT_EQ(Codec().calls,
              (Calls{"SetOggEncoding(44100, 2, 128, 0, 0, -1)", "get_StreamBitRate"}));
}

TEST_F(EncoderByteRate, Mp2NamesItsLayerThenPassesRateBitRateThenChannels) {
    SetEncoding(f.format, ft_MP2, 22050, 1, 64);
    Codec().streamBitRate = 64000;
    EXPECT_EQ(f.format.BytesPerSecond().value(), 8000);
    EXPECT_EQ(Codec().calls,
              (Calls{"put_MpegLayer(2)", "SetMpegEncoding(22050, 64, 1)", "get_StreamBitRate"}));
}

TEST_F(EncoderByteRate, Mp2OnACodecWithoutTheLayerChoiceMakesOnlyTheEncodingCalls) {
    SetEncoding(f.format, ft_MP2, 22050, 1, 64);
    Codec().choosesLayer = false;
    Codec().streamBitRate = 64000;
    EXPECT_EQ(f.format.BytesPerSecond().value(), 8000);
    EXPECT_EQ(Codec().calls, (Calls{"SetMpegEncoding(22050, 64, 1)", "get_StreamBitRate"}));
}

TEST_F(EncoderByteRate, EighthTruncatedTowardZero) {
    const struct {
        LONG streamBitRate;
        LONG bytesPerSecond;
    } cases[] = {{64007, 8000}, {7, 0}, {-9, -1}, {0, 0}};
    SetEncoding(f.format, ft_OGG, 44100, 2, 64);
    for (const auto& c : cases) {
        Codec().streamBitRate = c.streamBitRate;
        EXPECT_EQ(f.format.BytesPerSecond().value(), c.bytesPerSecond) << c.streamBitRate;
    }
}

TEST_F(EncoderByteRate, NewInstanceForEachReadReleasedAtItsEnd) {
    SetEncoding(f.format, ft_MP2, 44100, 2, 128);
    f.format.BytesPerSecond().value();
    f.format.BytesPerSecond().value();
    EXPECT_EQ(Codec().created, 2);
    EXPECT_EQ(Codec().alive, 0);
}

TEST_F(EncoderByteRate, FailingOperationFailsTheRead) {
    const struct {
        LONG type;
        const char* failing;
        std::size_t callsMade;
    } cases[] = {
        {ft_OGG, "SetOggEncoding", 1},    {ft_OGG, "get_StreamBitRate", 2},
        {ft_MP2, "put_MpegLayer", 1},     {ft_MP2, "SetMpegEncoding", 2},
        {ft_MP2, "get_StreamBitRate", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        FormatUnderTest g;
        SetEncoding(g.format, c.type, 44100, 2, 128);
        Codec() = {};
        Codec().failing = {c.failing};
        EXPECT_EQ(StatusOf([&] { g.format.BytesPerSecond().value(); }), E_FAIL);
        EXPECT_EQ(Codec().calls.size(), c.callsMade);
        EXPECT_EQ(Codec().alive, 0);
    }
}

TEST(EncoderByteRateWithoutCodec, FailsWithCannotCreateObject) {
    InstalledStandIns withoutCodec(false, true);
    for (LONG type : {ft_OGG, ft_MP2}) {
        FormatUnderTest f;
        SetEncoding(f.format, type, 44100, 2, 128);
        EXPECT_EQ(StatusOf([&] { f.format.BytesPerSecond().value(); }), CTL_E_CANTCREATEOBJECT)
            << type;
    }
}

// The real encoders behind the providers module.
class RealEncoderByteRate : public ::testing::Test {
protected:
    void SetUp() override { testing::RegisterModule(testing::ProvidersPath()); }

    testing::RegistrySandbox sandbox;
    FormatUnderTest f;
};

TEST_F(RealEncoderByteRate, NominalRateOfTheEncoding) {
    // A constant 128 kbit/s stream carries 16000 bytes each second.
    for (LONG type : {ft_MP2, ft_OGG}) {
        SetEncoding(f.format, type, 44100, 2, 128);
        EXPECT_EQ(f.format.BytesPerSecond().value(), 16000) << type;
    }
}

// Layer II and layer III differ at 44.1 kHz: 384 kbit/s is layer II's alone,
// 40 kbit/s layer III's alone, and layer II takes two channels from 64 kbit/s
// and one up to 192.
TEST_F(RealEncoderByteRate, Mp2IsAnsweredForLayerIIAndMp3ForLayerIII) {
    const struct {
        LONG type, channels, bitRate;
        LONG bytesPerSecond; // 0: the read fails
    } cases[] = {
        {ft_MP2, 2, 384, 48000}, {ft_MP2, 2, 40, 0},      {ft_MP2, 2, 56, 0},
        {ft_MP2, 1, 224, 0},     {ft_MP2, 1, 32, 4000},   {ft_MP2, 2, 64, 8000},
        {ft_MP3, 2, 40, 5120},   {ft_MP3, 2, 384, 49152},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.channels << " " << c.bitRate);
        FormatUnderTest g;
        SetEncoding(g.format, c.type, 44100, c.channels, c.bitRate);
        if (c.bytesPerSecond == 0)
            EXPECT_EQ(StatusOf([&] { g.format.BytesPerSecond().value(); }),
                      CTL_E_ILLEGALFUNCTIONCALL);
        else
            EXPECT_EQ(g.format.BytesPerSecond().value(), c.bytesPerSecond);
    }
}

TEST_F(RealEncoderByteRate, SettingTheEncoderRefusesFailsTheRead) {
    for (LONG type : {ft_MP2, ft_OGG}) {
        SetEncoding(f.format, type, 44100, 2, 9999);
        const HRESULT status = StatusOf([&] { f.format.BytesPerSecond().value(); });
        EXPECT_TRUE(FAILED(status)) << type;
    }
}

} // namespace
} // namespace orv::byte_rate_test
