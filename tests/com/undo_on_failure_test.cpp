// UndoOnFailure takes a step back only when its scope is left by an
// exception, and the failure in flight is the one the caller sees.
#include "orvcom/undo_on_failure.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

using orv::com::UndoOnFailure;

TEST(UndoOnFailure, RunsWhenTheScopeThrowsAndNotWhenItCompletes) {
    int undone = 0;
    {
        const UndoOnFailure undo([&] { ++undone; });
    }
    EXPECT_EQ(undone, 0);
    EXPECT_THROW(
        {
            const UndoOnFailure undo([&] { ++undone; });
            throw std::runtime_error("step failed");
        },
        std::runtime_error);
    EXPECT_EQ(undone, 1);
}

TEST(UndoOnFailure, AFailingUndoLeavesTheOriginalFailure) {
    try {
        const UndoOnFailure undo([] { throw std::logic_error("undo failed"); });
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "step failed");
    } catch (...) {
        ADD_FAILURE() << "the undo's failure replaced the step's";
    }
}

// A scope completed inside a catch block is no failure of its own.
TEST(UndoOnFailure, ACompletedScopeDuringUnwindingDoesNotUndo) {
    int undone = 0;
    struct Cleanup {
        int& undone;
        ~Cleanup() {
            const UndoOnFailure undo([this] { ++undone; });
        }
    };
    try {
        Cleanup cleanup{undone};
        throw std::runtime_error("outer failure");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(undone, 0);
}

} // namespace
