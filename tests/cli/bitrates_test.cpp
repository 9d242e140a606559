// orvane bitrates: every candidate asked of the installed encoder, 350 kbit/s
// never for MPEG, the accepted ones in ascending order.
#include "host_fixture.h"
#include "orvcom/com_error.h"
#include "orvcom/runtime.h"
#include "outside/audio_codec_component.h"

namespace orv::testing {
namespace {

constexpr LONG Candidates[] = {8,  16,  24,  32,  40,  48,  56,  64,  80,
                               96, 112, 128, 160, 192, 224, 256, 320, 350};

// What the encoder registered in the sandbox answers, asked in this process.
std::string AcceptedByTheEncoder(LONG formatType, LONG sampleRate, LONG channels) {
    com::ThrowIfFailed(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    std::string lines;
    {
        CLSID clsid{};
        com::ThrowIfFailed(CLSIDFromProgID(ProgID_AudioCodecComponent, &clsid));
        com::ComPtr<IAudioCodecComponent> codec;
        com::ThrowIfFailed(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER,
                                            IID_IAudioCodecComponent, codec.put_void()));
        if (formatType == ft_MP2)
            com::ThrowIfFailed(outside::ChooseMpegLayer(*codec, outside::MpegLayer2));
        for (const LONG bitRate : Candidates) {
            VARIANT_BOOL accepted = VARIANT_FALSE;
            if (formatType == ft_OGG)
                com::ThrowIfFailed(
                    codec->SupportsOggBitRate(sampleRate, channels, bitRate, 0, 0, &accepted));
            else if (bitRate != 350)
                com::ThrowIfFailed(
                    codec->SupportsMpegBitRate(sampleRate, bitRate, channels, &accepted));
            if (accepted)
                lines += std::to_string(bitRate) + " kbps\n";
        }
    }
    CoUninitialize();
    return lines;
}

struct Settings {
    const char* name;
    std::vector<std::string> arguments;
    LONG formatType, sampleRate, channels;
    bool acceptsSome;
};
// Printed by name: the fallback would print the struct's padding bytes.
void PrintTo(const Settings& settings, std::ostream* out) {
    *out << settings.name;
}

class Bitrates : public RegisteredHost, public ::testing::WithParamInterface<Settings> {};

TEST_P(Bitrates, ListsWhatTheEncoderAccepts) {
    const Settings& s = GetParam();
    std::vector<std::string> arguments{"bitrates"};
    arguments.insert(arguments.end(), s.arguments.begin(), s.arguments.end());
    const ProcessResult result = RunOrvane(arguments);
    EXPECT_EQ(result.out, AcceptedByTheEncoder(s.formatType, s.sampleRate, s.channels));
    if (s.acceptsSome) {
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        EXPECT_EQ(result.err, "");
        EXPECT_FALSE(result.out.empty());
    } else {
        // What the chooser says in its place, and the status of an empty answer.
        EXPECT_TRUE(FailedWithOneLine(result, 1));
        EXPECT_TRUE(result.err.starts_with("orvane bitrates: no bit rate at this sample rate"))
            << result.err;
    }
    if (s.formatType != ft_OGG) {
        EXPECT_EQ(result.out.find("350 kbps"), std::string::npos);
    }
}

const Settings BitratesCases[] = {
    {.name = "Mp3Stereo",
     .arguments = {"mp3", "44100", "2"},
     .formatType = ft_MP3,
     .sampleRate = 44100,
     .channels = 2,
     .acceptsSome = true},
    {.name = "Mp3LowRateMono",
     .arguments = {"mp3", "22050", "mono"},
     .formatType = ft_MP3,
     .sampleRate = 22050,
     .channels = 1,
     .acceptsSome = true},
    {.name = "Mp3ByNumber",
     .arguments = {"4", "32000", "2"},
     .formatType = ft_MP3,
     .sampleRate = 32000,
     .channels = 2,
     .acceptsSome = true},
    // No MPEG audio has these rates, so no bit rate is the answer.
    {.name = "Mp3AtARateMpegLacks",
     .arguments = {"mp3", "33075", "2"},
     .formatType = ft_MP3,
     .sampleRate = 33075,
     .channels = 2,
     .acceptsSome = false},
    {.name = "Mp3AtNinetySixKilohertz",
     .arguments = {"mp3", "96000", "stereo"},
     .formatType = ft_MP3,
     .sampleRate = 96000,
     .channels = 2,
     .acceptsSome = false},
    {.name = "Mp2ByMemberName",
     .arguments = {"ft_MP2", "48000", "STEREO"},
     .formatType = ft_MP2,
     .sampleRate = 48000,
     .channels = 2,
     .acceptsSome = true},
    {.name = "OggStereo",
     .arguments = {"ogg", "44100", "2"},
     .formatType = ft_OGG,
     .sampleRate = 44100,
     .channels = 2,
     .acceptsSome = true},
    {.name = "OggLowRateMono",
     .arguments = {"OGG", "8000", "1"},
     .formatType = ft_OGG,
     .sampleRate = 8000,
     .channels = 1,
     .acceptsSome = true},
    {.name = "OggByNumber",
     .arguments = {"8", "48000", "stereo"},
     .formatType = ft_OGG,
     .sampleRate = 48000,
     .channels = 2,
     .acceptsSome = true},
};

INSTANTIATE_TEST_SUITE_P(Encoders, Bitrates, ::testing::ValuesIn(BitratesCases), CaseName());

// Layer II at 44.1 kHz: no 40 kbit/s, and with two channels nothing below
// 64 or at 80; layer III's list is another.
TEST_F(RegisteredHost, Mp2ListsLayerIIsRatesAndMp3LayerIIIs) {
    const ProcessResult mp2 = RunOrvane({"bitrates", "mp2", "44100", "stereo"});
    ASSERT_EQ(mp2.exitStatus, 0) << mp2.err;
    EXPECT_EQ(mp2.out, "64 kbps\n96 kbps\n112 kbps\n128 kbps\n160 kbps\n192 kbps\n"
                       "224 kbps\n256 kbps\n320 kbps\n");
    const ProcessResult mp3 = RunOrvane({"bitrates", "mp3", "44100", "stereo"});
    ASSERT_EQ(mp3.exitStatus, 0) << mp3.err;
    EXPECT_EQ(mp3.out, "32 kbps\n40 kbps\n48 kbps\n56 kbps\n64 kbps\n80 kbps\n96 kbps\n"
                       "112 kbps\n128 kbps\n160 kbps\n192 kbps\n224 kbps\n256 kbps\n"
                       "320 kbps\n");
}

} // namespace
} // namespace orv::testing
