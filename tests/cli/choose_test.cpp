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
// for: its failure is the component's, not the window's.
TEST_F(RegisteredHost, ChooseReportsAnInitialTextTheComponentRefuses) {
    const ProcessResult result =
        RunOrvane({"choose", "--initial", "FormatType=WAV Channels=99999999999"}, WithoutDisplay);
    ASSERT_TRUE(FailedWithOneLine(result, 3));
    EXPECT_EQ(result.err, "orvane choose: Overflow (0x800A0006)\n");
}

} // namespace
} // namespace orv::testing
