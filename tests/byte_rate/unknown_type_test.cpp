// A type without a byte rate of its own gives 0 and creates no component.
#include "format_under_test.h"
#include "scripted_components.h"

#include <gtest/gtest.h>

namespace orv::byte_rate_test {
namespace {

TEST(UnknownTypeByteRate, ZeroWithoutAnyComponent) {
    InstalledStandIns standIns;
    const LONG types[] = {FT_NONE, 0, FT_ALL, 64, 3};
    for (LONG type : types) {
        FormatUnderTest f;
        f.format.SetFormatType(type);
        f.format.SetBitRate(128);
        f.format.SetWMAProfile(3);
        EXPECT_EQ(f.format.BytesPerSecond().value(), 0) << type;
        EXPECT_EQ(f.format.BitRate(), 128) << type;
    }
    EXPECT_EQ(Codec().created, 0);
    EXPECT_EQ(Profiles().created, 0);
}

} // namespace
} // namespace orv::byte_rate_test
