// What every command does with bad arguments, --help and --version, and a
// standard output that cannot be written.
#include "host_fixture.h"

namespace orv::testing {
namespace {

class BadUsage : public RegisteredHost,
                 public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(BadUsage, EndsWithStatus2AndOneLine) {
    const ProcessResult result = RunOrvane(GetParam());
    EXPECT_TRUE(FailedWithOneLine(result, 2));
    EXPECT_NE(result.err.find("--help"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    EveryCommand, BadUsage,
    ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"frobnicate"},
                      std::vector<std::string>{"--json"}, std::vector<std::string>{"describe"},
                      std::vector<std::string>{"describe", "--jsn", "x.wav"},
                      std::vector<std::string>{"describe", "--json=yes", "x.wav"},
                      std::vector<std::string>{"describe", "--json", "--json", "x.wav"},
                      std::vector<std::string>{"describe", "-j", "x.wav"},
                      std::vector<std::string>{"format"},
                      std::vector<std::string>{"format", "FormatType=WAV", "FormatType=MP3"},
                      std::vector<std::string>{"choose", "extra"},
                      std::vector<std::string>{"choose", "--allowed"},
                      std::vector<std::string>{"choose", "--allowed", "flac"},
                      std::vector<std::string>{"choose", "--allowed", "wav,"},
                      std::vector<std::string>{"choose", "--allowed", "99999999999"},
                      std::vector<std::string>{"choose", "--flags", "loudness"},
                      std::vector<std::string>{"choose", "--flags", "0x"},
                      std::vector<std::string>{"choose", "--allowed", "999"},
                      std::vector<std::string>{"choose", "--allowed", "wav,64"},
                      std::vector<std::string>{"choose", "--flags", "9999"},
                      std::vector<std::string>{"choose", "--flags", "-1"},
                      std::vector<std::string>{"choose", "--timeout"},
                      std::vector<std::string>{"choose", "--timeout", "0"},
                      std::vector<std::string>{"choose", "--timeout", "-5"},
                      std::vector<std::string>{"choose", "--timeout", "soon"},
                      std::vector<std::string>{"choose", "--timeout", "1.5"},
                      std::vector<std::string>{"format", "--strict", "FormatType=FLAC"},
                      std::vector<std::string>{"--help", "frobnicate"},
                      std::vector<std::string>{"bitrates"},
                      std::vector<std::string>{"bitrates", "mp3", "44100"},
                      std::vector<std::string>{"bitrates", "mp3", "44100", "2", "more"},
                      std::vector<std::string>{"bitrates", "wav", "44100", "2"},
                      std::vector<std::string>{"bitrates", "flac", "44100", "2"},
                      std::vector<std::string>{"bitrates", "mp3", "fast", "2"},
                      std::vector<std::string>{"bitrates", "mp3", "0", "2"},
                      std::vector<std::string>{"bitrates", "mp3", "44100", "3"},
                      std::vector<std::string>{"bitrates", "mp3", "44100", "surround"},
                      std::vector<std::string>{"profiles", "extra"},
                      std::vector<std::string>{"profiles", "--prx"},
                      std::vector<std::string>{"register", "extra"},
                      std::vector<std::string>{"unregister", "--library"}));

class Help : public UnregisteredHost, public ::testing::WithParamInterface<std::string> {};

// Help needs no registration and wins over whatever else stands there.
TEST_P(Help, DescribesTheCommandAndTheExitStatus) {
    for (const auto& arguments : {std::vector<std::string>{GetParam(), "--help"},
                                  std::vector<std::string>{GetParam(), "--bogus", "-h"},
                                  std::vector<std::string>{"--help", GetParam()},
                                  std::vector<std::string>{"help", GetParam()}}) {
        const ProcessResult result = RunOrvane(arguments);
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_TRUE(result.out.starts_with("orvane " + GetParam() + ": ")) << result.out;
        EXPECT_NE(result.out.find("Usage: orvane " + GetParam()), std::string::npos);
        for (const char* status : {"  0  ", "  1  ", "  2  ", "  3  "})
            EXPECT_NE(result.out.find(status), std::string::npos) << status;
    }
}

TEST_F(UnregisteredHost, ChooseHelpTellsTheTimeout) {
    const ProcessResult result = RunOrvane({"choose", "--help"});
    EXPECT_NE(result.out.find("[--timeout SECONDS]"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("  --timeout SECONDS  when the user has not answered"),
              std::string::npos)
        << result.out;
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, Help,
                         ::testing::Values("describe", "format", "choose", "bitrates", "profiles",
                                           "register", "unregister"));

TEST_F(UnregisteredHost, OverviewNamesEveryCommand) {
    const ProcessResult result = RunOrvane({"--help"});
    ASSERT_EQ(result.exitStatus, 0);
    for (const char* command :
         {"describe", "format", "choose", "bitrates", "profiles", "register", "unregister"})
        EXPECT_NE(result.out.find(std::string("\n  ") + command + " "), std::string::npos)
            << command;
}

TEST_F(UnregisteredHost, VersionIsTheProjectVersion) {
    const ProcessResult result = RunOrvane({"--version"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, "orvane " ORVANE_PROJECT_VERSION "\n");
}

TEST_F(RegisteredHost, OutputThatCannotBeWrittenIsAFailure) {
    const ProcessResult result =
        RunOrvane({"format", "FormatType=WAV SampleRate=8000 Channels=1 WAVFormatTag=1"},
                  ProcessOptions().withOutputInto("/dev/full"));
    EXPECT_TRUE(FailedWithOneLine(result, 3));
    EXPECT_NE(result.err.find("standard output"), std::string::npos) << result.err;
}

} // namespace
} // namespace orv::testing
