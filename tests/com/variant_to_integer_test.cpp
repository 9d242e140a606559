// VariantChangeType from a fraction to an integer type rounds as automation
// does, half to even: 2.5 becomes 2 and 3.5 becomes 4, never away from zero
// and never truncated, whatever floating-point rounding mode the host set.
#include "orvcom/automation_arithmetic.h"
#include "orvcom/variant_owner.h"

#include <cfenv>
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

// The host's rounding mode for one test, the default restored after it.
class UnderRoundingMode : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ASSERT_EQ(std::fesetround(GetParam()), 0); }
    void TearDown() override { std::fesetround(FE_TONEAREST); }
};

TEST_P(UnderRoundingMode, HalvesGoToTheEvenNeighbour) {
    const struct {
        double value;
        double rounded;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {-2.5, -2},
        // The neighbours of halves, and the largest double below one half,
        // which adding 0.5 and taking the floor would round up.
        {2.4999999999999996, 2},
        {2.5000000000000004, 3},
        {-2.5000000000000004, -3},
        {0.49999999999999994, 0},
        // Halves just below 2^52, where a double has no room for a smaller
        // fraction, and whole numbers beyond it.
        {4503599627370494.5, 4503599627370494},
        {4503599627370495.5, 4503599627370496},
        {9007199254740993.0, 9007199254740992},
        {1e300, 1e300},
    };
    for (const auto& c : cases) {
        // Read at run time, so that no compiler folds the rounding beforehand.
        const volatile double value = c.value;
        EXPECT_EQ(orv::com::RoundHalfEven(value), c.rounded) << c.value;
    }
}

TEST_P(UnderRoundingMode, VariantChangeTypeAndRoundToLongAgree) {
    for (const double value : {2.5, 3.5, -2.5, 22049.5, 22050.5, 2147483646.5}) {
        Variant source;
        source.get().vt = VT_R8;
        source.get().dblVal = value;
        Variant target;
        ASSERT_EQ(VariantChangeType(&target.get(), &source.get(), 0, VT_I4), S_OK) << value;
        const volatile double read = value;
        EXPECT_EQ(target.get().lVal, orv::com::RoundToLong(read)) << value;
        EXPECT_EQ(target.get().lVal, static_cast<LONG>(orv::com::RoundHalfEven(read))) << value;
    }
    const volatile double beyond = 2147483647.5;
    EXPECT_THROW(orv::com::RoundToLong(beyond), orv::com::ComError);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, UnderRoundingMode,
                         ::testing::Values(FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO),
                         [](const ::testing::TestParamInfo<int>& mode) {
                             switch (mode.param) {
                             case FE_UPWARD:
                                 return "Upward";
                             case FE_DOWNWARD:
                                 return "Downward";
                             case FE_TOWARDZERO:
                                 return "TowardZero";
                             default:
                                 return "ToNearest";
                             }
                         });

} // namespace
