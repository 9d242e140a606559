// MP3 takes 128 bytes per second for each kilobit per second (1024 bits to
// the kilobit), the product in 32 bits.
#include "format_under_test.h"

#include <gtest/gtest.h>

namespace orv::byte_rate_test {
namespace {

FormatUnderTest& Mp3At(FormatUnderTest& f, LONG bitRate) {
    f.format.SetFormatType(ft_MP3);
    f.format.SetBitRate(bitRate);
    return f;
}

TEST(Mp3ByteRate, FromTheBitRate) {
    const struct {
        LONG bitRate;
        LONG bytesPerSecond;
    } cases[] = {
        {128, 16384},           {0, 0}, {1, 128}, {320, 40960}, {-8, -1024},
        {2097151, 268435328}, // the largest bit rate whose product fits
        {-2097152, -268435456},
    };
    for (const auto& c : cases) {
        FormatUnderTest f;
        EXPECT_EQ(Mp3At(f, c.bitRate).format.BytesPerSecond().value(), c.bytesPerSecond)
            << c.bitRate;
    }
}

TEST(Mp3ByteRate, ProductBeyond32BitsFailsOnlyTheRead) {
    for (LONG bitRate : {3000000, 2097152, -2097153}) {
        FormatUnderTest f;
        Mp3At(f, bitRate);
        EXPECT_EQ(StatusOf([&] { f.format.BytesPerSecond().value(); }), CTL_E_OVERFLOW) << bitRate;
        EXPECT_EQ(StatusOf([&] { f.format.SetSampleRate(48000); }), S_OK) << bitRate;
        EXPECT_EQ(f.format.BitRate(), bitRate);
    }
}

} // namespace
} // namespace orv::byte_rate_test
