// The WAV byte rate is what the standard drivers suggest, and the bit rate
// follows it at 1024 bits to the kilobit, rounded half to even.
#include "format_under_test.h"

#include <gtest/gtest.h>

namespace orv::byte_rate_test {
namespace {

struct WavCase {
    LONG tag;
    LONG sampleRate;
    LONG channels;
    LONG bytesPerSecond;
    LONG bitRate;
};

TEST(WavByteRate, AsTheStandardDriversSuggestIt) {
    const WavCase cases[] = {
        {.tag = PCM,
         .sampleRate = 44100,
         .channels = 2,
         .bytesPerSecond = 176400,
         .bitRate = 1378}, // 1378.125
        {.tag = PCM,
         .sampleRate = 44100,
         .channels = 1,
         .bytesPerSecond = 88200,
         .bitRate = 689}, // 689.0625
        {.tag = PCM,
         .sampleRate = 22050,
         .channels = 1,
         .bytesPerSecond = 44100,
         .bitRate = 345}, // 344.53
        {.tag = PCM, .sampleRate = 8000, .channels = 1, .bytesPerSecond = 16000, .bitRate = 125},
        {.tag = PCM,
         .sampleRate = 33075,
         .channels = 2,
         .bytesPerSecond = 132300,
         .bitRate = 1034}, // 1033.59
        {.tag = PCM, .sampleRate = 48000, .channels = 2, .bytesPerSecond = 192000, .bitRate = 1500},
        {.tag = PCM, .sampleRate = 96000, .channels = 2, .bytesPerSecond = 384000, .bitRate = 3000},
        // Exact halves go to the even neighbour: 125.5 and 126.5 both give 126.
        {.tag = PCM, .sampleRate = 8032, .channels = 1, .bytesPerSecond = 16064, .bitRate = 126},
        {.tag = PCM, .sampleRate = 8096, .channels = 1, .bytesPerSecond = 16192, .bitRate = 126},
        // IMA ADPCM blocks of the published format.
        {.tag = IMA_ADPCM,
         .sampleRate = 8000,
         .channels = 1,
         .bytesPerSecond = 4055,
         .bitRate = 32},
        {.tag = IMA_ADPCM,
         .sampleRate = 11025,
         .channels = 2,
         .bytesPerSecond = 11177,
         .bitRate = 87},
        {.tag = IMA_ADPCM,
         .sampleRate = 22050,
         .channels = 1,
         .bytesPerSecond = 11100,
         .bitRate = 87},
        {.tag = IMA_ADPCM,
         .sampleRate = 44100,
         .channels = 2,
         .bytesPerSecond = 44251,
         .bitRate = 346},
        // No driver makes a suggestion.
        {.tag = 2, .sampleRate = 44100, .channels = 2, .bytesPerSecond = 0, .bitRate = 0},
        {.tag = 85, .sampleRate = 44100, .channels = 2, .bytesPerSecond = 0, .bitRate = 0},
        {.tag = -1, .sampleRate = 44100, .channels = 2, .bytesPerSecond = 0, .bitRate = 0},
        {.tag = IMA_ADPCM, .sampleRate = 48000, .channels = 2, .bytesPerSecond = 0, .bitRate = 0},
        {.tag = IMA_ADPCM, .sampleRate = 33075, .channels = 1, .bytesPerSecond = 0, .bitRate = 0},
        {.tag = PCM, .sampleRate = 4000, .channels = 1, .bytesPerSecond = 0, .bitRate = 0},
        {.tag = PCM, .sampleRate = 44100, .channels = 3, .bytesPerSecond = 0, .bitRate = 0},
        {.tag = PCM, .sampleRate = 44100, .channels = -2, .bytesPerSecond = 0, .bitRate = 0},
        {.tag = PCM, .sampleRate = -44100, .channels = 2, .bytesPerSecond = 0, .bitRate = 0},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "tag " << c.tag << ", " << c.sampleRate << " Hz, "
                                        << c.channels << " channels");
        FormatUnderTest f;
        // MP3 derives nothing; the change to WAV derives from all values at once.
        f.format.SetFormatType(ft_MP3);
        f.format.SetWAVFormatTag(c.tag);
        f.format.SetSampleRate(c.sampleRate);
        f.format.SetChannels(c.channels);
        f.format.SetFormatType(ft_WAV);
        EXPECT_EQ(f.format.BytesPerSecond().value(), c.bytesPerSecond);
        EXPECT_EQ(f.format.BitRate(), c.bitRate);
    }
}

TEST(WavByteRate, NewObjectHoldsTheBitRateOfItsFormat) {
    FormatUnderTest f;
    EXPECT_EQ(f.format.BitRate(), 1378);
    EXPECT_EQ(f.format.Edited(), VARIANT_FALSE);
    EXPECT_TRUE(f.events.empty());
}

TEST(WavByteRate, SixteenBitsWhateverBitsPerSampleHolds) {
    FormatUnderTest f;
    f.format.SetBitsPerSample(8);
    EXPECT_EQ(f.format.BytesPerSecond().value(), 176400);
}

TEST(WavByteRate, DerivingRaisesNoEventOfItsOwn) {
    FormatUnderTest f;
    f.format.SetSampleRate(22050);
    EXPECT_EQ(f.format.BitRate(), 689);
    EXPECT_EQ(f.events, std::vector<VARIANT_BOOL>{VARIANT_TRUE});
}

TEST(WavByteRate, WrittenBitRateLastsUntilTheNextDerivingWrite) {
    FormatUnderTest f;
    f.format.SetBitRate(5);
    EXPECT_EQ(f.format.BitRate(), 5);
    f.format.SetWAVFormatTag(IMA_ADPCM);
    EXPECT_EQ(f.format.BitRate(), 5) << "the tag writer derives nothing";
    f.format.SetChannels(1);
    EXPECT_EQ(f.format.BitRate(), 173); // IMA ADPCM 44.1 kHz mono: 22125 bytes per second
}

struct OverflowCase {
    const char* what;
    LONG tag;
    LONG channels;
    LONG sampleRate;
};

TEST(WavByteRate, OverflowFailsTheReadAndEveryDerivingWrite) {
    const OverflowCase cases[] = {
        {"channels above 16 bits", PCM, 40000, 44100},
        {"channels below 16 bits", PCM, -40000, 44100},
        {"tag above 16 bits", 70000, 2, 44100},
        {"tag below 16 bits", -40000, 2, 44100},
        {"channels by rate above 32 bits", PCM, 2, 2000000000},
        {"doubled byte rate above 32 bits", PCM, 1, 1500000000},
        {"doubled byte rate below 32 bits", PCM, -1, 1500000000},
        {"block size above 16 bits", PCM, 20000, 44100},
    };
    for (const OverflowCase& c : cases) {
        SCOPED_TRACE(c.what);
        FormatUnderTest f;
        // MP3 derives nothing, so these writes all succeed.
        f.format.SetFormatType(ft_MP3);
        f.format.SetWAVFormatTag(c.tag);
        f.format.SetChannels(c.channels);
        f.format.SetSampleRate(c.sampleRate);
        f.format.SetEdited(VARIANT_FALSE);
        f.events.clear();
        const LONG bitRate = f.format.BitRate();

        EXPECT_EQ(StatusOf([&] { f.format.SetFormatType(ft_WAV); }), CTL_E_OVERFLOW);
        EXPECT_EQ(f.format.FormatType(), ft_WAV) << "the failing write keeps its value";
        EXPECT_EQ(StatusOf([&] { f.format.BytesPerSecond().value(); }), CTL_E_OVERFLOW);
        EXPECT_EQ(StatusOf([&] { f.format.SetBitsPerSample(8); }), CTL_E_OVERFLOW);
        EXPECT_EQ(f.format.BitsPerSample(), 8);
        EXPECT_EQ(StatusOf([&] { f.format.SetWMAProfile(3); }), CTL_E_OVERFLOW);
        EXPECT_EQ(f.format.WMAProfile(), 3);
        EXPECT_EQ(f.format.BitRate(), bitRate);
        EXPECT_EQ(f.format.Edited(), VARIANT_FALSE);
        EXPECT_TRUE(f.events.empty());

        // Writers that derive nothing still work, and raise their event.
        f.format.SetBitRate(bitRate + 1);
        EXPECT_EQ(f.events, std::vector<VARIANT_BOOL>{VARIANT_TRUE});
    }
}

} // namespace
} // namespace orv::byte_rate_test
