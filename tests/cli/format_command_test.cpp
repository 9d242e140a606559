// orvane format: a serialisation text in, the component's description, text
// and byte rate out, in the user's locale; the text from standard input too.
#include "host_fixture.h"
#include "json_reader.h"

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

const FormatCase FormatTextCases[] = {
    {.name = "PcmEnglish",
     .text = Wav,
     .locale = "en_US.UTF-8",
     .description = "Windows WAV; 44,100Hz; Stereo; PCM",
     .writtenBack = Wav,
     .bytesPerSecond = 44100 * 2 * 2},
    {.name = "PcmGerman",
     .text = Wav,
     .locale = "de_DE.UTF-8",
     .description = "Windows WAV; 44.100Hz; Stereo; PCM",
     .writtenBack = Wav,
     .bytesPerSecond = 44100 * 2 * 2},
    {.name = "Mp3",
     .text = "FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128",
     .locale = "en_US.UTF-8",
     .description = "mp3; 48,000Hz; Mono; 128kbps",
     .writtenBack = "FormatType=MP3 SampleRate=48000 Channels=1 BitRate=128",
     .bytesPerSecond = 128 * 1024 / 8},
    {.name = "KeysInAnyCase",
     .text = "formattype=OGG samplerate=44100 channels=2 bitrate=160",
     .locale = "en_US.UTF-8",
     .description = "OGG Vorbis; 44,100Hz; Stereo; 160kbps",
     .writtenBack = "FormatType=OGG SampleRate=44100 Channels=2 BitRate=160",
     .bytesPerSecond = std::nullopt},
    {.name = "QuotedValue",
     .text = "FormatType=WAV SampleRate=\"22050\" Channels=1 WAVFormatTag=17",
     .locale = "en_US.UTF-8",
     .description = "Windows WAV; 22,050Hz; Mono; IMA ADPCM",
     .writtenBack = "FormatType=WAV SampleRate=22050 Channels=1 WAVFormatTag=17",
     .bytesPerSecond = std::nullopt},
    {.name = "MissingKeysReadAsZero",
     .text = "FormatType=MP3",
     .locale = "en_US.UTF-8",
     .description = "mp3; 0Hz; ; ",
     .writtenBack = "FormatType=MP3 SampleRate=0 Channels=0 BitRate=0",
     .bytesPerSecond = 0,
     .remarks = {"read SampleRate as 0: the text has no SampleRate",
                 "read Channels as 0: the text has no Channels",
                 "read BitRate as 0: the text has no BitRate"}},
    {.name = "TypeWordInWrongCase",
     .text = "FormatType=wav SampleRate=8000",
     .locale = "en_US.UTF-8",
     .description = "",
     .writtenBack = "",
     .bytesPerSecond = std::nullopt,
     .remarks = {"read FormatType 'wav' as no format type: the type words are WAV, MP3, OGG, "
                 "WMA and MP2, in capitals"}},
    {.name = "UnknownKeysAndValuesWithoutNumbers",
     .text = "FormatType=MP3 SampleRate=abc Channels=2 BitRate=-128 Colour=red stray",
     .locale = "en_US.UTF-8",
     .description = "mp3; 0Hz; Stereo; -128kbps",
     .writtenBack = "FormatType=MP3 SampleRate=0 Channels=2 BitRate=-128",
     .bytesPerSecond = std::nullopt,
     .remarks = {"ignored 'Colour=red': 'Colour' is not a key it recognises",
                 "ignored 'stray': it is no KEY=VALUE pair",
                 "read SampleRate 'abc' as 0: it is not a number"}},
    {.name = "NumbersInEveryFormTheComponentReads",
     .text = "FormatType=WAV SampleRate=&H5622 Channels=\"1\" WAVFormatTag=+1.4",
     .locale = "C.UTF-8",
     .description = "Windows WAV; 22050Hz; Mono; PCM",
     .writtenBack = "FormatType=WAV SampleRate=22050 Channels=1 WAVFormatTag=1",
     .bytesPerSecond = 44100,
     .remarks = {"read SampleRate '&H5622' as 22050: it is not plain decimal digits",
                 "read WAVFormatTag '+1.4' as 1: it is not plain decimal digits"}},
    {.name = "NumbersItReadsOnlyInPart",
     .text = "FormatType=OGG SampleRate=44,100 Channels=2abc BitRate=0x80",
     .locale = "C.UTF-8",
     .description = "OGG Vorbis; 44Hz; Stereo; ",
     .writtenBack = "FormatType=OGG SampleRate=44 Channels=2 BitRate=0",
     .bytesPerSecond = std::nullopt,
     .remarks = {"read SampleRate '44,100' as 44: it is not plain decimal digits",
                 "read Channels '2abc' as 2: it is not plain decimal digits",
                 "read BitRate '0x80' as 0: it is not plain decimal digits"}},
    {.name = "Empty",
     .text = "",
     .locale = "en_US.UTF-8",
     .description = "",
     .writtenBack = "",
     .bytesPerSecond = std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Texts, FormatText, ::testing::ValuesIn(FormatTextCases), CaseName());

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

// A script converts a list of texts in one call: a result for each line, in
// turn, and a failing line does not stop the others.
TEST_F(RegisteredHost, FormatConvertsEachLineOfStandardInput) {
    const std::string mp2 = "FormatType=MP2 SampleRate=48000 Channels=2 BitRate=256";
    const std::string refused = "FormatType=WAV SampleRate=9999999999";
    const std::string lenient = "FormatType=MP3 SampleRate=abc Channels=2 BitRate=128";
    const std::string input = Wav + "\n" + refused + "\r\n" + lenient + "\n\n" + mp2;

    const ProcessResult text = RunOrvane({"format", "-"}, ProcessOptions().withInput(input));
    EXPECT_EQ(text.exitStatus, 1);
    EXPECT_EQ(Lines(text.err),
              (std::vector<std::string>{
                  "orvane format: line 2: cannot read SampleRate '9999999999': Overflow "
                  "(0x800A0006)",
                  "orvane format: line 3: read SampleRate 'abc' as 0: it is not a number"}));
    // The empty line is a text too: the empty format, which says nothing.
    EXPECT_EQ(text.out, RunOrvane({"format", Wav}).out + "\n" + RunOrvane({"format", lenient}).out +
                            "\n" + RunOrvane({"format", ""}).out + "\n" +
                            RunOrvane({"format", mp2}).out);

    const ProcessResult json =
        RunOrvane({"format", "--json", "-"}, ProcessOptions().withInput(input));
    EXPECT_EQ(json.exitStatus, 1);
    EXPECT_EQ(json.err, text.err);
    std::vector<JsonValue> objects;
    for (const std::string& line : Lines(json.out))
        objects.push_back(ParseJson(line));
    ASSERT_EQ(objects.size(), 5u) << json.out;
    const std::vector<std::string> texts{Wav, refused, lenient, "", mp2};
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(objects[i]["text"].string(), texts[i]);
    EXPECT_EQ(objects[0]["serialisation"].string(), Wav);
    EXPECT_EQ(objects[0]["bytesPerSecond"].number(), 176400);
    EXPECT_TRUE(objects[0]["remarks"].array().empty());
    EXPECT_EQ(objects[1]["error"].string(),
              "cannot read SampleRate '9999999999': Overflow (0x800A0006)");
    EXPECT_FALSE(objects[1].object().contains("serialisation"));
    ASSERT_EQ(objects[2]["remarks"].array().size(), 1u);
    EXPECT_EQ(objects[2]["remarks"].array()[0].string(),
              "read SampleRate 'abc' as 0: it is not a number");
    EXPECT_EQ(objects[4]["description"].string(), "MPEG 2; 48000Hz; Stereo; 256kbps");
}

TEST_F(RegisteredHost, FormatAnswersEachLineAsItIsRead) {
    const ProcessResult result = RunOrvane(
        {"format", "--json", "-"},
        ProcessOptions().withInputInTurns({Wav + "\n", "FormatType=MP3 SampleRate=8000\n"}));
    EXPECT_EQ(result.unansweredTurns, 0u) << result.out;
    EXPECT_EQ(Lines(result.out).size(), 2u) << result.out;
}

// --strict takes only what reads exactly as written: a number the lenient
// reading takes in part, or in another base, is refused like an unknown key.
TEST_F(RegisteredHost, FormatStrictRefusesNumbersItWouldMisread) {
    for (const std::string value : {"44,100", "44100abc", "0x10", "&H10", "+44100", "44100.0"}) {
        const std::string text =
            "FormatType=WAV SampleRate=" + value + " Channels=2 WAVFormatTag=1";
        const ProcessResult lenient = RunOrvane({"format", text});
        EXPECT_EQ(lenient.exitStatus, 0) << value;
        ASSERT_EQ(Lines(lenient.err).size(), 1u) << lenient.err;
        EXPECT_TRUE(lenient.err.starts_with("orvane format: read SampleRate '" + value + "' as "))
            << lenient.err;
        const ProcessResult strict = RunOrvane({"format", "--strict", text});
        EXPECT_TRUE(FailedWithOneLine(strict, 2)) << value;
        EXPECT_NE(strict.err.find("the text is not strict: read SampleRate '" + value + "'"),
                  std::string::npos)
            << strict.err;
    }
    EXPECT_EQ(RunOrvane({"format", "--strict",
                         "FormatType=WAV SampleRate=044100 Channels=2 "
                         "WAVFormatTag=1"})
                  .exitStatus,
              0)
        << "leading zeros still read exactly";
}

// A format the component cannot describe is no strict text; the lenient
// reading shows why in place of the values.
TEST_F(RegisteredHost, FormatStrictRefusesAProfileThatDoesNotExist) {
    const std::string text = "FormatType=WMA WMAProfile=99";
    const ProcessResult lenient = RunOrvane({"format", text});
    EXPECT_EQ(lenient.exitStatus, 0) << lenient.err;
    EXPECT_TRUE(ReportFields(lenient.out).at("Description").starts_with("unavailable ("));
    const ProcessResult strict = RunOrvane({"format", "--strict", text});
    ASSERT_TRUE(FailedWithOneLine(strict, 2));
    EXPECT_NE(strict.err.find("the text is not strict: the component can neither describe it nor "
                              "give its byte rate: "),
              std::string::npos)
        << strict.err;
    EXPECT_NE(strict.err.find("there is no profile 99"), std::string::npos) << strict.err;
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

// A text the component refuses is input that cannot be read, named with the
// key and value it stumbled on.
TEST_F(RegisteredHost, FormatNamesTheValueTheComponentRefuses) {
    const std::string text = "FormatType=WAV SampleRate=22050 Channels=\"99999999999\"";
    const ProcessResult result = RunOrvane({"format", text});
    ASSERT_TRUE(FailedWithOneLine(result, 1));
    EXPECT_EQ(result.err,
              "orvane format: cannot read Channels '99999999999': Overflow (0x800A0006)\n");
    const ProcessResult strict = RunOrvane({"format", "--strict", text});
    ASSERT_TRUE(FailedWithOneLine(strict, 2));
    const ProcessResult json = RunOrvane({"format", "--json", text});
    EXPECT_EQ(json.exitStatus, 1);
    EXPECT_EQ(ParseJson(json.out)["error"].string(),
              "cannot read Channels '99999999999': Overflow (0x800A0006)");
}

} // namespace
} // namespace orv::testing
