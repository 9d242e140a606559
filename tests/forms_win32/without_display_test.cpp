// The Win32 presenter where there is no display: a show fails at once,
// saying why. Run it under Wine with no X server.
#include "sample_dialog.h"

#include <chrono>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orv::testing {
namespace {

TEST(Win32WithoutDisplay, TheShowFailsAtOnce) {
    SampleDialog s;
    const auto start = std::chrono::steady_clock::now();
    const auto failure = FailureOfShow(s.form);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(failure.has_value()) << "the show fails";
    if (failure) {
        EXPECT_THAT(failure->what(), ::testing::HasSubstr("there is no display")) << "the reason";
    }
    // Not a dialog that waits for a user who is not there: well under a
    // second alone, up to Wine's ten seconds of waiting for a desktop
    // process where the desktop of a display run is still going away.
    EXPECT_LT(took, std::chrono::seconds(30)) << "at once";
    EXPECT_FALSE(s.form.Visible()) << "the form is not shown";
}

} // namespace
} // namespace orv::testing
