// orvane choose in a real window, offscreen, with the user's actions played
// from a file: what OK, Cancel and closing print and end with, and that the
// types, flags and initial format reach the chooser.
#include "host_fixture.h"

#include <filesystem>
#include <fstream>

namespace orv::testing {
namespace {

namespace fs = std::filesystem;

class ChooseInAWindow : public RegisteredHost {
protected:
    void SetUp() override {
#ifndef ORVANE_TEST_WINDOW_PRESENTER
        GTEST_SKIP() << "built without the window presenter";
#endif
        RegisteredHost::SetUp();
    }

    // orvane choose with these arguments, the user doing what script says.
    ProcessResult choose(const std::string& script, std::vector<std::string> arguments = {}) {
        const fs::path file = scratch() / "actions.txt";
        std::ofstream(file) << script;
        const fs::path runtime = scratch() / "runtime";
        fs::create_directories(runtime);
        fs::permissions(runtime, fs::perms::owner_all);
        arguments.insert(arguments.begin(), "choose");
        return RunOrvane(arguments, ProcessOptions()
                                        .with("QT_QPA_PLATFORM", "offscreen")
                                        .with("XDG_RUNTIME_DIR", runtime.string())
                                        .with("ORVANE_SCRIPTED_INPUT", file.string()));
    }
};

// The chooser picks the highest bit rate the encoder accepts, which is the
// last line of orvane bitrates for the same settings.
TEST_F(ChooseInAWindow, OkPrintsTheChosenFormat) {
    const ProcessResult result =
        choose("select cboAudioFormat Ogg Vorbis (OGG)\nclick optOggMono\nkey Enter\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const ProcessResult bitRates = RunOrvane({"bitrates", "ogg", "44100", "1"});
    ASSERT_FALSE(Lines(bitRates.out).empty());
    const std::string highest = Lines(bitRates.out).back();
    EXPECT_EQ(result.out, "FormatType=OGG SampleRate=44100 Channels=1 BitRate=" +
                              highest.substr(0, highest.find(' ')) + "\n");
}

TEST_F(ChooseInAWindow, NonePrintsAnEmptyLine) {
    const ProcessResult result = choose("select cboAudioFormat None\nkey Enter\n");
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, "\n");
}

// At a sample rate without bit rates neither Enter nor the greyed OK takes
// the choice; another sample rate gives the user OK back.
TEST_F(ChooseInAWindow, ASampleRateWithoutBitRatesCannotBeTaken) {
    const std::string toNoBitRate =
        "select cboAudioFormat MPEG Layer 3 (MP3)\nselect cboMP3SampleRate 96,000Hz\n";
    const ProcessResult recovered =
        choose(toNoBitRate + "key Enter\nselect cboMP3SampleRate 22,050Hz\nkey Enter\n",
               {"--allowed", "all"});
    ASSERT_EQ(recovered.exitStatus, 0) << recovered.err;
    EXPECT_TRUE(recovered.out.starts_with("FormatType=MP3 SampleRate=22050 Channels=2 BitRate="))
        << recovered.out;

    const ProcessResult clicked = choose(toNoBitRate + "click cmdOK\n", {"--allowed", "all"});
    EXPECT_TRUE(FailedWithOneLine(clicked, 3));
    EXPECT_NE(clicked.err.find("line 3: the user cannot reach 'cmdOK': it is disabled"),
              std::string::npos)
        << clicked.err;
}

// Qt says nothing of its own: neither a missing XDG_RUNTIME_DIR nor what the
// offscreen platform cannot do reaches standard error.
TEST_F(ChooseInAWindow, QtAddsNothingToStandardError) {
    const fs::path file = scratch() / "actions.txt";
    std::ofstream(file) << "select cboAudioFormat Ogg Vorbis (OGG)\nclick optOggMono\nkey Enter\n";
    const ProcessResult result = RunOrvane({"choose"}, ProcessOptions()
                                                           .with("QT_QPA_PLATFORM", "offscreen")
                                                           .without("XDG_RUNTIME_DIR")
                                                           .with("ORVANE_SCRIPTED_INPUT", file));
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(result.out.starts_with("FormatType=OGG ")) << result.out;
}

// A platform Qt cannot start would end the process inside Qt; the host
// hears why instead, in one line.
TEST_F(ChooseInAWindow, APlatformQtCannotStartIsOneLineAndStatus3) {
    const fs::path runtime = scratch() / "runtime";
    fs::create_directories(runtime);
    std::vector<std::string> platforms{"wayland", "no-such-platform", "bogus;wayland:x=1"};
    // Qt has these, but they need a graphics device to draw on.
    if (!fs::exists("/dev/dri"))
        platforms.insert(platforms.end(), {"eglfs", "minimalegl", "eglfs;offscreen"});
    for (const std::string& platform : platforms) {
        const ProcessResult result = RunOrvane({"choose"}, ProcessOptions()
                                                               .with("QT_QPA_PLATFORM", platform)
                                                               .with("XDG_RUNTIME_DIR", runtime)
                                                               .without("WAYLAND_DISPLAY"));
        EXPECT_TRUE(FailedWithOneLine(result, 3)) << platform;
        EXPECT_NE(result.err.find("QT_QPA_PLATFORM is '" + platform + "'"), std::string::npos)
            << result.err;
    }
}

TEST_F(ChooseInAWindow, AScriptThatIsAFolderIsOneClearLine) {
    const ProcessResult result =
        RunOrvane({"choose"}, ProcessOptions()
                                  .with("QT_QPA_PLATFORM", "offscreen")
                                  .with("ORVANE_SCRIPTED_INPUT", scratch().string()));
    EXPECT_TRUE(FailedWithOneLine(result, 3));
    EXPECT_NE(result.err.find("ORVANE_SCRIPTED_INPUT names '" + scratch().string() +
                              "', which is a folder"),
              std::string::npos)
        << result.err;
}

// A screenshot is written in the format its name says, or refused at once.
TEST_F(ChooseInAWindow, ScreenshotsTakeTheFormatOfTheirName) {
    struct Case {
        const char* name;
        std::string magic; // the format's first bytes
    };
    const Case cases[] = {{"shot.png", "\x89PNG"},
                          {"shot.jpg", "\xFF\xD8\xFF"},
                          {"shot.JPEG", "\xFF\xD8\xFF"},
                          {"shot", "\x89PNG"}};
    for (const Case& c : cases) {
        const fs::path shot = scratch() / c.name;
        const ProcessResult result = choose("screenshot " + shot.string() + "\nkey Escape\n");
        EXPECT_EQ(result.exitStatus, 1) << result.err;
        std::ifstream in(shot, std::ios::binary);
        std::string start(c.magic.size(), '\0');
        in.read(start.data(), static_cast<std::streamsize>(start.size()));
        EXPECT_EQ(start, c.magic) << c.name;
    }
    const ProcessResult refused =
        choose("screenshot " + (scratch() / "shot.xyz").string() + "\nkey Escape\n");
    EXPECT_TRUE(FailedWithOneLine(refused, 3));
    EXPECT_NE(refused.err.find("line 1: a screenshot cannot be written as '.xyz'"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(scratch() / "shot.xyz"));
}

struct Declining {
    const char* name;
    const char* script;
};
void PrintTo(const Declining& c, std::ostream* out) {
    *out << c.name;
}

class ChooseDeclined : public ChooseInAWindow, public ::testing::WithParamInterface<Declining> {};

TEST_P(ChooseDeclined, EndsWithStatus1AndPrintsNothing) {
    const ProcessResult result =
        choose(std::string("select cboAudioFormat Ogg Vorbis (OGG)\n") + GetParam().script);
    EXPECT_EQ(result.exitStatus, 1) << result.err;
    EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(Ways, ChooseDeclined,
                         ::testing::Values(Declining{"Escape", "key Escape\n"},
                                           Declining{"CancelButton", "click cmdCancel\n"},
                                           Declining{"CloseControl", "close\n"}),
                         CaseName());

TEST_F(ChooseInAWindow, InitialFormatIsShownAndKept) {
    const std::string initial = "FormatType=MP3 SampleRate=22050 Channels=1 BitRate=64";
    const ProcessResult result =
        choose("key Enter\n", {"--allowed", "mp3,wav", "--initial", initial});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_EQ(result.out, initial + "\n");
}

struct AllowedCase {
    const char* name;
    std::vector<std::string> arguments;
    bool offersOgg;
};
void PrintTo(const AllowedCase& c, std::ostream* out) {
    *out << c.name;
}

class ChooseAllowed : public ChooseInAWindow, public ::testing::WithParamInterface<AllowedCase> {};

TEST_P(ChooseAllowed, OffersOnlyTheAllowedTypes) {
    const ProcessResult result =
        choose("select cboAudioFormat Ogg Vorbis (OGG)\nkey Enter\n", GetParam().arguments);
    if (GetParam().offersOgg) {
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_TRUE(result.out.starts_with("FormatType=OGG ")) << result.out;
    } else {
        EXPECT_EQ(result.exitStatus, 3);
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err.find("has no entry 'Ogg Vorbis (OGG)'"), std::string::npos)
            << result.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, ChooseAllowed,
    ::testing::Values(AllowedCase{"DefaultOffersOgg", {}, true},
                      AllowedCase{"OggByName", {"--allowed", "ogg"}, true},
                      AllowedCase{"OggByNumber", {"--allowed", "8"}, true},
                      AllowedCase{"OggByMemberNameInAList", {"--allowed", "wav,ft_OGG"}, true},
                      AllowedCase{"AllByNumber", {"--allowed", "-1"}, true},
                      AllowedCase{"WavOnly", {"--allowed", "wav"}, false},
                      AllowedCase{"MpegOnly", {"--allowed", "mp3,mp2"}, false}),
    CaseName());

struct FlagsCase {
    const char* name;
    std::string flags;
    bool sampleRateChangeable;
};
void PrintTo(const FlagsCase& c, std::ostream* out) {
    *out << c.name;
}

class ChooseFlags : public ChooseInAWindow, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(ChooseFlags, LockTheOptionGroups) {
    const std::string initial = "FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1";
    const ProcessResult result = choose("select cboWavSampleRate 8,000Hz\nkey Enter\n",
                                        {"--flags", GetParam().flags, "--initial", initial});
    if (GetParam().sampleRateChangeable) {
        EXPECT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.out, "FormatType=WAV SampleRate=8000 Channels=2 WAVFormatTag=1\n");
    } else {
        EXPECT_EQ(result.exitStatus, 3);
        EXPECT_NE(result.err.find("disabled"), std::string::npos) << result.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Flags, ChooseFlags,
    ::testing::Values(FlagsCase{"All", "all", true},
                      FlagsCase{"SampleRateByName", "samplerate", true},
                      FlagsCase{"SampleRateByMemberName", "FF_SAMPLERATESELECTION,channels", true},
                      FlagsCase{"SampleRateByNumber", "1", true}, FlagsCase{"None", "none", false},
                      FlagsCase{"OthersOnly", "channels,wavformat,bitrate,profile", false}),
    CaseName());

// Unanswered, the command ends as Cancel does once the time is up, and says
// so; answered in time, it prints the answer as always.
TEST_F(ChooseInAWindow, ATimeoutEndsTheWaitAsCancelDoes) {
    // No actions: the window waits as it does for a user who is away.
    const ProcessResult unanswered = RunOrvane(
        {"choose", "--timeout", "1"},
        ProcessOptions().with("QT_QPA_PLATFORM", "offscreen").without("ORVANE_SCRIPTED_INPUT"));
    EXPECT_EQ(unanswered.exitStatus, 1);
    EXPECT_EQ(unanswered.out, "");
    EXPECT_EQ(unanswered.err,
              "orvane choose: no answer within 1 second, so it ends as a cancel does\n");

    const ProcessResult answered =
        choose("select cboAudioFormat None\nkey Enter\n", {"--timeout", "600"});
    EXPECT_EQ(answered.exitStatus, 0) << answered.err;
    EXPECT_EQ(answered.out, "\n");
}

} // namespace
} // namespace orv::testing
