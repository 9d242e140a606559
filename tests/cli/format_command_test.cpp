// orvane format: a serialisation text in, the component's description, text
// and byte rate out, in the user's locale; the text from standard input too.
#include "host_fixture.h"

#include <filesystem>
#include <optional>

namespace orv::testing {
namespace {

struct FormatCase {
    const char* name;
    std::string text;
    const char* locale;
    std::string description;
    std::string writtenBack;
    std::optional<long> bytesPerSecond; // where plain arithmetic gives it
    // What format tells the person on standard error about the text.
    std::vector<std::string> remarks = {};
};
void PrintTo(const FormatCase& c, std::ostream* out) {
    *out << c.name;
}

class FormatText : public RegisteredHost, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatText, PrintsWhatTheComponentMakesOfIt) {
    const FormatCase& c = GetParam();
    const ProcessResult result =
        RunOrvane({"format", c.text}, ProcessOptions().with("LC_ALL", c.locale));
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    std::vector<std::string> remarks;
    for (const std::string& remark : c.remarks)
        remarks.push_back("orvane format: " + remark);
    EXPECT_EQ(Lines(result.err), remarks);
    ASSERT_EQ(Lines(result.out).size(), 3u) << result.out;
    const auto fields = ReportFields(result.out);
    EXPECT_EQ(fields.at("Description"), c.description);
    EXPECT_EQ(fields.at("Serialisation"), c.writtenBack);
    if (c.bytesPerSecond) {
        EXPECT_EQ(fields.at("Bytes/second"), std::to_string(*c.bytesPerSecond));
    }
}

const std::string Wav = "FormatType=WAV SampleRate=44100 Channels=2 WAVFormatTag=1";

INSTANTIATE_TEST_SUITE_P(
    Texts, FormatText,
    ::testing::Values(
        FormatCase{"PcmEnglish", Wav, "en_US.UTF-8", "Windows WAV; 44,100Hz; Stereo; PCM", Wav,
                   44100 * 2 * 2},
        FormatCase{"PcmGerman", Wav, "de_DE.UTF-8", "Windows WAV; 44.100Hz; Stereo; PCM", Wav,
                   44100 * 2 * 2},
        FormatCase{"Mp3", "FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128", "en_US.UTF-8",
                   "mp3; 48,000Hz; Mono; 128kbps",
                   "FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128", 128 * 1024 / 8},
        FormatCase{"KeysInAnyCase", "formattype=OGG samplerate=44100 channels=2 bitrate=160",
                   "en_US.UTF-8", "OGG Vorbis; 44,100Hz; Stereo; 160kbps",
                   "FormatType=OGG SampleRate=44100 Channels=2 BitRate=160", std::nullopt},
        FormatCase{"QuotedValue", "FormatType=WAV SampleRate=\"22050\" Channels=1 WAVFormatTag=17",
                   "en_US.UTF-8", "Windows WAV; 22,050Hz; Mono; IMA ADPCM",
                   "FormatType=WAV SampleRate=22050 Channels=1 WAVFormatTag=17", std::nullopt},
        FormatCase{"MissingKeysReadAsZero",
                   "FormatType=MP3",
                   "en_US.UTF-8",
                   "mp3; 0Hz; ; ",
                   "FormatType=MP3 SampleRate=0 Channels=0 BitRate=0",
                   0,
                   {"read SampleRate as 0: the text has no SampleRate",
                    "read Channels as 0: the text has no Channels",
                    "read BitRate as 0: the text has no BitRate"}},
        FormatCase{"TypeWordInWrongCase",
                   "FormatType=wav SampleRate=8000",
                   "en_US.UTF-8",
                   "",
                   "",
                   std::nullopt,
                   {"read FormatType 'wav' as no format type: the type words are WAV, MP3, OGG, "
                    "WMA and MP2, in capitals"}},
        FormatCase{"UnknownKeysAndValuesWithoutNumbers",
                   "FormatType=MP3 SampleRate=abc Channels=2 BitRate=-128 Colour=red stray",
                   "en_US.UTF-8",
                   "mp3; 0Hz; Stereo; -128kbps",
                   "FormatType=MP3 SampleRate=0 Channels=2 BitRate=-128",
                   std::nullopt,
                   {"ignored 'Colour=red': 'Colour' is not a key it recognises",
                    "ignored 'stray': it is no KEY=VALUE pair",
                    "read SampleRate 'abc' as 0: it is not a number"}},
        FormatCase{"NumbersInEveryFormTheComponentReads",
                   "FormatType=WAV SampleRate=&H5622 Channels=\"1\" WAVFormatTag=+1.4", "C.UTF-8",
                   "Windows WAV; 22050Hz; Mono; PCM",
                   "FormatType=WAV SampleRate=22050 Channels=1 WAVFormatTag=1", 44100},
        FormatCase{"Empty", "", "en_US.UTF-8", "", "", std::nullopt}),
    CaseName());

struct InputCase {
    const char* name;
    std::string input;
};
void PrintTo(const InputCase& c, std::ostream* out) {
    *out << c.name;
}

class FormatFromStandardInput : public RegisteredHost,
                                public ::testing::WithParamInterface<InputCase> {};

TEST_P(FormatFromStandardInput, ReadsTheOneLine) {
    const ProcessResult fromArgument = RunOrvane({"format", Wav});
    const ProcessResult fromInput =
        RunOrvane({"format", "-"}, ProcessOptions().withInput(GetParam().input));
    ASSERT_EQ(fromInput.exitStatus, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, fromArgument.out);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, FormatFromStandardInput,
                         ::testing::Values(InputCase{"NewLine", Wav + "\n"},
                                           InputCase{"CarriageReturnNewLine", Wav + "\r\n"},
                                           InputCase{"NoLineEnd", Wav}),
                         CaseName());

TEST_F(RegisteredHost, FormatRefusesSeveralLinesOnStandardInput) {
    const ProcessResult result =
        RunOrvane({"format", "-"}, ProcessOptions().withInput(Wav + "\n" + Wav + "\n"));
    EXPECT_TRUE(FailedWithOneLine(result, 2));
}

// --strict turns every remark into bad usage: one line, nothing printed.
TEST_F(RegisteredHost, FormatStrictRefusesWhatTheLenientReadingPassesOver) {
    const ProcessResult refused = RunOrvane({"format", "--strict", "FormatType=FLAC Colour=red"});
    ASSERT_TRUE(FailedWithOneLine(refused, 2));
    EXPECT_EQ(refused.err, "orvane format: the text is not strict: ignored 'Colour=red': 'Colour' "
                           "is not a key it recognises; read FormatType 'FLAC' as no format "
                           "type: the type words are WAV, MP3, OGG, WMA and MP2, in capitals (see "
                           "orvane format --help)\n");
    const ProcessResult taken = RunOrvane({"format", "--strict", Wav});
    EXPECT_EQ(taken.exitStatus, 0) << taken.err;
    EXPECT_EQ(taken.out, RunOrvane({"format", Wav}).out);
}

// The profile file's path reaches the component as the system names it,
// also where that is no UTF-8.
TEST_F(RegisteredHost, FormatFindsAProfileFileUnderAFolderNamedInNoUtf8) {
    const auto folder = scratch() / "caf\xE9";
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(std::filesystem::path(CLI_TEST_DATA) / "listing_rule.prx",
                               folder / "profiles.prx");
    const ProcessResult result = RunOrvane(
        {"format", "FormatType=WMA WMAProfile=2 WMAPrxFile=" + (folder / "profiles.prx").string()},
        ProcessOptions().with("LC_ALL", "en_US.UTF-8"));
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const auto fields = ReportFields(result.out);
    EXPECT_EQ(fields.at("Description"), "Windows Media Audio; Talking head VIDEO");
    EXPECT_EQ(fields.at("Bytes/second"), "4000");
}

TEST_F(RegisteredHost, FormatReportsTheComponentsError) {
    const ProcessResult result = RunOrvane({"format", "FormatType=WAV SampleRate=9999999999"});
    ASSERT_TRUE(FailedWithOneLine(result, 3));
    EXPECT_EQ(result.err, "orvane format: Overflow (0x800A0006)\n");
}

} // namespace
} // namespace orv::testing
