// The boundary every component member shares: an out parameter is checked
// before the body runs, cleared before it, and filled only by a body that
// succeeds; failures arrive as a status with error information.
#include "orvcom/bstr_owner.h"
#include "orvcom/member_boundary.h"
#include "orvcom/variant_owner.h"
#include "support/error_description.h"

#include <gtest/gtest.h>

namespace {

using orv::com::Bstr;
using orv::com::ComError;
using orv::com::GuardedResult;

constexpr std::u16string_view Source = u"Orvane.Test";

ComError Refused() {
    return ComError(CTL_E_ILLEGALFUNCTIONCALL, u"refused");
}

TEST(MemberBoundary, ANullOutParameterFailsBeforeTheBodyRuns) {
    bool ran = false;
    EXPECT_EQ(GuardedResult(Source, static_cast<LONG*>(nullptr),
                            [&] {
                                ran = true;
                                return LONG{1};
                            }),
              E_POINTER);
    EXPECT_FALSE(ran);
    EXPECT_EQ(orv::testing::LastErrorDescription(), "Invalid pointer");
}

TEST(MemberBoundary, AFailedBodyLeavesEveryKindOfOutParameterCleared) {
    LONG number = 7;
    EXPECT_EQ(GuardedResult(Source, &number, []() -> LONG { throw Refused(); }),
              CTL_E_ILLEGALFUNCTIONCALL);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(orv::testing::LastErrorDescription(), "refused");

    Bstr kept(u"kept");
    BSTR text = kept.get();
    EXPECT_EQ(GuardedResult(Source, &text, []() -> BSTR { throw Refused(); }),
              CTL_E_ILLEGALFUNCTIONCALL);
    EXPECT_EQ(text, nullptr);

    VARIANT value;
    value.vt = VT_I4;
    value.lVal = 5;
    EXPECT_EQ(GuardedResult(Source, &value, []() -> VARIANT { throw Refused(); }),
              CTL_E_ILLEGALFUNCTIONCALL);
    EXPECT_EQ(value.vt, VT_EMPTY);
}

TEST(MemberBoundary, ASucceedingBodyFillsTheOutParameter) {
    VARIANT_BOOL answer = VARIANT_FALSE;
    EXPECT_EQ(GuardedResult(Source, &answer, [] { return VARIANT_TRUE; }), S_OK);
    EXPECT_EQ(answer, VARIANT_TRUE);
}

TEST(MemberBoundary, RequiredRefusesANullArgument) {
    LONG given = 3;
    EXPECT_EQ(&orv::com::Required(&given), &given);
    EXPECT_THROW(orv::com::Required(static_cast<LONG*>(nullptr)), ComError);
}

} // namespace
