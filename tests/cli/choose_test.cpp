// orvane choose without a window: what fails before the chooser opens, and
// the clear failure where no display is available.
#include "host_fixture.h"

namespace orv::testing {
namespace {

const ProcessOptions WithoutDisplay =
    ProcessOptions().without("DISPLAY").without("WAYLAND_DISPLAY").without("QT_QPA_PLATFORM");

TEST_F(RegisteredHost, ChooseWithoutADisplayFailsAtOnce) {
    for (const auto& arguments :
         {std::vector<std::string>{"choose"},
          std::vector<std::string>{"choose", "--allowed", "wav,mp3", "--flags", "samplerate",
                                   "--initial", "FormatType=MP3 SampleRate=22050"}}) {
        const ProcessResult result = RunOrvane(arguments, WithoutDisplay);
        EXPECT_TRUE(FailedWithOneLine(result, 3));
        EXPECT_TRUE(result.err.starts_with("orvane choose: ")) << result.err;
    }
}

// The initial text goes through Serialisation before the chooser is asked
// for: a text it refuses is bad usage, named as format names it.
TEST_F(RegisteredHost, ChooseReportsAnInitialTextTheComponentRefuses) {
    const ProcessResult result =
        RunOrvane({"choose", "--initial", "FormatType=WAV Channels=99999999999"}, WithoutDisplay);
    ASSERT_TRUE(FailedWithOneLine(result, 2));
    EXPECT_EQ(result.err, "orvane choose: --initial: cannot read Channels '99999999999': Overflow "
                          "(0x800A0006) (see orvane choose --help)\n");
}

// Following the advice for a machine without a display (QT_QPA_PLATFORM=
// offscreen) must not leave a window waiting for ever that nobody sees: the
// command says so at once, unless actions are played or a timeout is given.
TEST_F(RegisteredHost, ChooseOnAPlatformThatShowsNobodyFailsAtOnce) {
    for (const char* platform : {"offscreen", "minimal", "offscreen:fontengine=freetype"}) {
        const ProcessResult result = RunOrvane({"choose"}, ProcessOptions()
                                                               .without("DISPLAY")
                                                               .without("ORVANE_SCRIPTED_INPUT")
                                                               .with("QT_QPA_PLATFORM", platform));
        EXPECT_TRUE(FailedWithOneLine(result, 3)) << platform;
        EXPECT_NE(result.err.find("shows the window to nobody"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("--timeout"), std::string::npos) << result.err;
    }
}

} // namespace
} // namespace orv::testing
