// ReadFromAudioFile through _CAudioFormat against a scripted codec
// component: the calls it makes and their order, how bits per second become
// kbit/s, and the failures that end the call with an error.
#include "fixtures/audio_fixtures.h"
#include "orvcom/text.h"
#include "read_fixture.h"
#include "support/scripted_codec.h"

#include <algorithm>

namespace orv::testing {
namespace {

using Calls = std::vector<std::string>;

const std::string Mp3File = "cbr-44100-stereo-128.mp3";

std::string OpenCall(const std::string& file) {
    return "OpenFile(" + (FixturesFolder() / file).string() + ", 0, 1)";
}

TEST_F(ScriptedReadFixture, CallsTheComponentInOrderAndClosesTheFile) {
    ASSERT_TRUE(ReadFixtureFile(Mp3File));
    EXPECT_EQ(Codec().created, 1);
    EXPECT_EQ(Codec().calls,
              (Calls{"put_OpenOption(-1)", OpenCall(Mp3File), "get_IsOpen", "get_StreamBitRate",
                     "get_StreamChannels", "get_StreamSampleRate", "CloseFile"}));
}

TEST_F(ScriptedReadFixture, AsksForTheFormatTagOnlyWhenTheNameGivesWav) {
    const std::string wav = "pcm-8000-mono.wav";
    Codec().streamFormatTag = IMA_ADPCM;
    ASSERT_TRUE(ReadFixtureFile(wav));
    EXPECT_EQ(Codec().calls, (Calls{"put_OpenOption(-1)", OpenCall(wav), "get_IsOpen",
                                    "get_StreamBitRate", "get_StreamChannels",
                                    "get_StreamSampleRate", "get_StreamFormatTag", "CloseFile"}));
    EXPECT_EQ(Values().wavFormatTag, IMA_ADPCM);
}

TEST_F(ScriptedReadFixture, MissingAndEmptyFilesCreateNoComponent) {
    EXPECT_FALSE(ReadFixtureFile("no such file.mp3"));
    EXPECT_FALSE(ReadFixtureFile("bad/empty.mp3"));
    EXPECT_EQ(Codec().created, 0);
}

struct Refusal {
    const char* name;
    HRESULT openResult;
    VARIANT_BOOL isOpen;
    Calls calls; // after put_OpenOption and OpenFile
};

void PrintTo(const Refusal& r, std::ostream* out) {
    *out << r.name;
}

class RefusedOpen : public ScriptedReadFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedOpen, GivesFalseWithoutClosingOrChangingAnything) {
    if (GetParam().openResult != S_OK) {
        Codec().failing = {"OpenFile"};
        Codec().failure = GetParam().openResult;
    }
    Codec().isOpen = GetParam().isOpen;
    const auto before = Values();
    ASSERT_EQ(format->put_Edited(VARIANT_FALSE), S_OK);
    events.clear();
    EXPECT_FALSE(ReadFixtureFile(Mp3File));
    Calls expected{"put_OpenOption(-1)", OpenCall(Mp3File)};
    expected.insert(expected.end(), GetParam().calls.begin(), GetParam().calls.end());
    EXPECT_EQ(Codec().calls, expected);
    EXPECT_EQ(Values(), before);
    EXPECT_EQ(Edited(), VARIANT_FALSE);
    EXPECT_TRUE(events.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Opens, RefusedOpen,
    ::testing::Values(Refusal{"OpenFails", RuntimeErrorStatus(321), VARIANT_TRUE, {}},
                      Refusal{"OpenFailsWithAnyStatus", E_OUTOFMEMORY, VARIANT_TRUE, {}},
                      Refusal{"NotOpenAfterOpening", S_OK, VARIANT_FALSE, {"get_IsOpen"}}),
    [](const auto& test) { return std::string(test.param.name); });

struct Rounding {
    LONG bitsPerSecond;
    LONG kbps;
};
void PrintTo(const Rounding& rounding, std::ostream* out) {
    *out << rounding.bitsPerSecond << " bit/s is " << rounding.kbps << " kbps";
}

class BitRateUnit : public ScriptedReadFixture, public ::testing::WithParamInterface<Rounding> {};

TEST_P(BitRateUnit, IsKbpsRoundedHalfToEven) {
    Codec().streamBitRate = GetParam().bitsPerSecond;
    ASSERT_TRUE(ReadFixtureFile(Mp3File));
    EXPECT_EQ(Values().bitRate, GetParam().kbps);
}

INSTANTIATE_TEST_SUITE_P(Rates, BitRateUnit,
                         ::testing::Values(Rounding{128000, 128}, Rounding{128500, 128},
                                           Rounding{127500, 128}, Rounding{129500, 130},
                                           Rounding{64040, 64}, Rounding{499, 0}, Rounding{500, 0},
                                           Rounding{1500, 2}, Rounding{0, 0},
                                           Rounding{0x7FFFFFFF, 2147484}),
                         [](const auto& test) {
                             return "From" + std::to_string(test.param.bitsPerSecond);
                         });

struct FailingCall {
    const char* call;
    HostValues kept; // the writes before the failure stay
};

void PrintTo(const FailingCall& f, std::ostream* out) {
    *out << f.call;
}

class FailingRead : public ScriptedReadFixture,
                    public ::testing::WithParamInterface<FailingCall> {};

TEST_P(FailingRead, EndsTheCallWithTheComponentsErrorAndDoesNotClose) {
    Codec().failing = {GetParam().call};
    Codec().failure = CTL_E_PATHFILEACCESSERROR;
    HRESULT status = S_OK;
    EXPECT_FALSE(ReadFixtureFile(Mp3File, &status));
    EXPECT_EQ(status, CTL_E_PATHFILEACCESSERROR);
    EXPECT_EQ(LastErrorDescription(), std::string("scripted failure of ") + GetParam().call);
    EXPECT_EQ(Values(), GetParam().kept);
    if (std::string(GetParam().call) != "CloseFile") {
        EXPECT_EQ(std::count(Codec().calls.begin(), Codec().calls.end(), "CloseFile"), 0);
    }
}

const FailingCall FailingReadCases[] = {
    {"put_OpenOption",
     {.formatType = ft_WAV,
      .sampleRate = 44100,
      .channels = 2,
      .bitRate = 1378,
      .wavFormatTag = PCM,
      .wmaProfile = 0,
      .bitsPerSample = 16}},
    {"get_IsOpen",
     {.formatType = ft_WAV,
      .sampleRate = 44100,
      .channels = 2,
      .bitRate = 1378,
      .wavFormatTag = PCM,
      .wmaProfile = 0,
      .bitsPerSample = 16}},
    {"get_StreamBitRate",
     {.formatType = ft_MP3,
      .sampleRate = 44100,
      .channels = 2,
      .bitRate = 1378,
      .wavFormatTag = PCM,
      .wmaProfile = 0,
      .bitsPerSample = 16,
      .edited = VARIANT_TRUE}},
    {"get_StreamChannels",
     {.formatType = ft_MP3,
      .sampleRate = 44100,
      .channels = 2,
      .bitRate = 128,
      .wavFormatTag = PCM,
      .wmaProfile = 0,
      .bitsPerSample = 16,
      .edited = VARIANT_TRUE}},
    {"get_StreamSampleRate",
     {.formatType = ft_MP3,
      .sampleRate = 44100,
      .channels = 2,
      .bitRate = 128,
      .wavFormatTag = PCM,
      .wmaProfile = 0,
      .bitsPerSample = 16,
      .edited = VARIANT_TRUE}},
    {"CloseFile",
     {.formatType = ft_MP3,
      .sampleRate = 44100,
      .channels = 2,
      .bitRate = 128,
      .wavFormatTag = PCM,
      .wmaProfile = 0,
      .bitsPerSample = 16,
      .edited = VARIANT_TRUE}},
};

INSTANTIATE_TEST_SUITE_P(Calls, FailingRead, ::testing::ValuesIn(FailingReadCases),
                         [](const auto& test) { return std::string(test.param.call); });

class CodecNotInstalled : public ReadFixture {
protected:
    CodecNotInstalled() : ReadFixture(CodecKind::NotInstalled) {}
};

TEST_F(CodecNotInstalled, FailsWithCannotCreateObjectAndChangesNothing) {
    HRESULT status = S_OK;
    EXPECT_FALSE(ReadFixtureFile(Mp3File, &status));
    EXPECT_EQ(status, CTL_E_CANTCREATEOBJECT);
    EXPECT_EQ(Values(), (HostValues{.formatType = ft_WAV,
                                    .sampleRate = 44100,
                                    .channels = 2,
                                    .bitRate = 1378,
                                    .wavFormatTag = PCM,
                                    .wmaProfile = 0,
                                    .bitsPerSample = 16}));
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace orv::testing
