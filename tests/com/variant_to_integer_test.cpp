// VariantChangeType from a fraction to an integer type rounds as automation
// does, half to even: 2.5 becomes 2 and 3.5 becomes 4, never away from zero
// and never truncated.
#include "orvcom/variant_owner.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

using orv::com::Variant;

struct RoundingCase {
    double value;
    VARTYPE to;
    LONG expected;
};
void PrintTo(const RoundingCase& c, std::ostream* out) {
    *out << c.value << " to vt " << c.to;
}

class FractionToInteger : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(FractionToInteger, RoundsHalfToEven) {
    const RoundingCase& c = GetParam();
    Variant source;
    source.get().vt = VT_R8;
    source.get().dblVal = c.value;
    Variant target;
    ASSERT_EQ(VariantChangeType(&target.get(), &source.get(), 0, c.to), S_OK);
    ASSERT_EQ(target.get().vt, c.to);
    EXPECT_EQ(c.to == VT_I2 ? target.get().iVal : target.get().lVal, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Halves, FractionToInteger,
    ::testing::Values(RoundingCase{2.5, VT_I4, 2}, RoundingCase{-2.5, VT_I4, -2},
                      RoundingCase{3.5, VT_I4, 4}, RoundingCase{-3.5, VT_I4, -4},
                      RoundingCase{0.5, VT_I4, 0}, RoundingCase{22050.5, VT_I4, 22050},
                      RoundingCase{22049.5, VT_I4, 22050}, RoundingCase{2.5, VT_I2, 2},
                      RoundingCase{-2.5, VT_I2, -2}));

INSTANTIATE_TEST_SUITE_P(NotHalves, FractionToInteger,
                         ::testing::Values(RoundingCase{2.4999, VT_I4, 2},
                                           RoundingCase{2.5001, VT_I4, 3},
                                           RoundingCase{-2.5001, VT_I4, -3}));

} // namespace
