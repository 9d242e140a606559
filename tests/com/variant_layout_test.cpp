// VARIANT keeps the 64-bit Windows layout that hosts compile against: 24
// bytes, the 16-bit type at offset 0 and every value at offset 8.
#include "orvcom/variant.h"

#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>
#include <type_traits>

namespace {

TEST(VariantLayout, MatchesTheWindowsRecord) {
    EXPECT_EQ(sizeof(VARIANT), 24u);
    EXPECT_EQ(offsetof(VARIANT, vt), 0u);
    EXPECT_EQ(sizeof(VARIANT::vt), 2u);
    EXPECT_EQ(offsetof(VARIANT, lVal), 8u);
    EXPECT_EQ(offsetof(VARIANT, boolVal), 8u);
    EXPECT_EQ(offsetof(VARIANT, dblVal), 8u);
    EXPECT_EQ(offsetof(VARIANT, bstrVal), 8u);
    EXPECT_EQ(offsetof(VARIANT, punkVal), 8u);
    EXPECT_EQ(offsetof(VARIANT, record), 8u);
    EXPECT_TRUE(std::is_trivially_copyable_v<VARIANT>);
    EXPECT_TRUE(std::is_standard_layout_v<VARIANT>);
}

TEST(VariantLayout, InitialisedVariantIsEmpty) {
    VARIANT v;
    std::memset(&v, 0xAB, sizeof v);
    VariantInit(&v);
    EXPECT_EQ(v.vt, VT_EMPTY);
}

} // namespace
