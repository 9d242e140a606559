#include "fault_expectations.h"

#include "fault_plan.h"

#include <gmock/gmock.h>

namespace orv::faults {

void ExpectNothingLeft(const FaultRun& run) {
    EXPECT_EQ(run.standInsAlive, 0) << "after failing " << run.failed;
    EXPECT_TRUE(run.libraryUnloads) << "a CAudioFormat outlived failing " << run.failed;
    EXPECT_TRUE(run.providersUnload) << "a component outlived failing " << run.failed;
    if (SUCCEEDED(run.result.status)) {
        EXPECT_EQ(run.result.error, "")
            << "the trapped failure of " << run.failed << " left its error information behind";
    }
}

void ExpectFailurePassedOn(const FaultRun& run) {
    SCOPED_TRACE("failing " + run.failed);
    if (IsCreation(run.failed)) {
        EXPECT_EQ(run.result.status, CTL_E_CANTCREATEOBJECT);
        EXPECT_FALSE(run.result.error.empty());
    } else {
        EXPECT_EQ(run.result.status, InjectedFailure);
        EXPECT_THAT(run.result.error, ::testing::HasSubstr(run.failed));
    }
    EXPECT_TRUE(run.result.outEmpty);
    ASSERT_FALSE(run.steps.empty());
    EXPECT_EQ(run.steps.back(), run.failed) << "a component was asked after the failure";
    EXPECT_EQ(run.after, run.atFailure);
    EXPECT_EQ(run.eventsAfter, run.eventsAtFailure);
}

} // namespace orv::faults
