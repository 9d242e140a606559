// The encoder questions, answered by the real encoders. The MPEG tables are
// those of the MPEG audio standard: for layer III, which an instance answers
// for until told otherwise (MPEG-1 at 32 to 48 kHz, MPEG-2 at 16 to 24 kHz,
// MPEG-2.5 at 8 to 12 kHz, where the MP3 encoder stops at 64 kbit/s), and for
// layer II once told (MPEG-1 with its rates for one channel and for two,
// MPEG-2, and no MPEG-2.5); the Ogg Vorbis limits agree with oggenc --managed.
#include "codec_fixture.h"
#include "outside/audio_codec_component.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace orv::testing {
namespace {

// The chooser's candidates, kbit/s.
const LONG Candidates[] = {8,  16,  24,  32,  40,  48,  56,  64,  80,
                           96, 112, 128, 160, 192, 224, 256, 320, 350};

struct BitRateCase {
    const char* name;
    LONG sampleRate;
    LONG channels;
    std::set<LONG> accepted; // of the candidates; every other one is refused
    LONG mpegLayer = 3;      // what the instance is told for MPEG; 3 is nothing
};

void PrintTo(const BitRateCase& c, std::ostream* out) {
    *out << c.name;
}

std::set<LONG> AcceptedCandidates(IAudioCodecComponent& codec, bool mpeg, LONG sampleRate,
                                  LONG channels) {
    std::set<LONG> accepted;
    for (const LONG bitRate : Candidates) {
        VARIANT_BOOL answer = 1;
        const HRESULT hr =
            mpeg ? codec.SupportsMpegBitRate(sampleRate, bitRate, channels, &answer)
                 : codec.SupportsOggBitRate(sampleRate, channels, bitRate, 0, 0, &answer);
        EXPECT_EQ(hr, S_OK) << bitRate;
        EXPECT_TRUE(answer == VARIANT_TRUE || answer == VARIANT_FALSE) << answer;
        if (answer == VARIANT_TRUE)
            accepted.insert(bitRate);
    }
    return accepted;
}

const std::set<LONG> Mpeg1 = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
const std::set<LONG> Mpeg2 = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160};
const std::set<LONG> Mpeg25 = {8, 16, 24, 32, 40, 48, 56, 64};

class MpegBitRates : public ::testing::TestWithParam<BitRateCase> {};

TEST_P(MpegBitRates, AreThoseOfTheLayerTheEncoderTakesWithoutResampling) {
    const auto& c = GetParam();
    auto codec = NewAudioCodec();
    if (c.mpegLayer != 3) {
        ASSERT_EQ(outside::ChooseMpegLayer(*codec, c.mpegLayer), S_OK);
    }
    EXPECT_EQ(AcceptedCandidates(*codec, true, c.sampleRate, c.channels), c.accepted);
}

const std::set<LONG> Layer2Mpeg1Stereo = {64, 96, 112, 128, 160, 192, 224, 256, 320};
const std::set<LONG> Layer2Mpeg1Mono = {32, 48, 56, 64, 80, 96, 112, 128, 160, 192};

const BitRateCase MpegBitRatesCases[] = {
    {.name = "Mpeg1_44100_Stereo", .sampleRate = 44100, .channels = 2, .accepted = Mpeg1},
    {.name = "Mpeg1_48000_Mono", .sampleRate = 48000, .channels = 1, .accepted = Mpeg1},
    {.name = "Mpeg1_32000_Stereo", .sampleRate = 32000, .channels = 2, .accepted = Mpeg1},
    {.name = "Mpeg2_22050_Mono", .sampleRate = 22050, .channels = 1, .accepted = Mpeg2},
    {.name = "Mpeg2_16000_Stereo", .sampleRate = 16000, .channels = 2, .accepted = Mpeg2},
    {.name = "Mpeg25_8000_Stereo", .sampleRate = 8000, .channels = 2, .accepted = Mpeg25},
    {.name = "Mpeg25_11025_Mono", .sampleRate = 11025, .channels = 1, .accepted = Mpeg25},
    // Neither is an MPEG sample rate: the encoder would resample.
    {.name = "NotMpeg_96000", .sampleRate = 96000, .channels = 2, .accepted = {}},
    {.name = "NotMpeg_33075", .sampleRate = 33075, .channels = 2, .accepted = {}},
    {.name = "ThreeChannels", .sampleRate = 44100, .channels = 3, .accepted = {}},
    {.name = "NoChannels", .sampleRate = 44100, .channels = 0, .accepted = {}},
    {.name = "NoSampleRate", .sampleRate = 0, .channels = 2, .accepted = {}},
    {.name = "NegativeSampleRate", .sampleRate = -44100, .channels = 2, .accepted = {}},
    {.name = "Layer2_Mpeg1_44100_Stereo",
     .sampleRate = 44100,
     .channels = 2,
     .accepted = Layer2Mpeg1Stereo,
     .mpegLayer = 2},
    {.name = "Layer2_Mpeg1_48000_Stereo",
     .sampleRate = 48000,
     .channels = 2,
     .accepted = Layer2Mpeg1Stereo,
     .mpegLayer = 2},
    {.name = "Layer2_Mpeg1_32000_Mono",
     .sampleRate = 32000,
     .channels = 1,
     .accepted = Layer2Mpeg1Mono,
     .mpegLayer = 2},
    {.name = "Layer2_Mpeg1_44100_Mono",
     .sampleRate = 44100,
     .channels = 1,
     .accepted = Layer2Mpeg1Mono,
     .mpegLayer = 2},
    {.name = "Layer2_Mpeg2_24000_Stereo",
     .sampleRate = 24000,
     .channels = 2,
     .accepted = Mpeg2,
     .mpegLayer = 2},
    {.name = "Layer2_Mpeg2_16000_Mono",
     .sampleRate = 16000,
     .channels = 1,
     .accepted = Mpeg2,
     .mpegLayer = 2},
    // Layer II has no MPEG-2.5.
    {.name = "Layer2_8000", .sampleRate = 8000, .channels = 2, .accepted = {}, .mpegLayer = 2},
    {.name = "Layer2_11025", .sampleRate = 11025, .channels = 1, .accepted = {}, .mpegLayer = 2},
    {.name = "Layer2_96000", .sampleRate = 96000, .channels = 2, .accepted = {}, .mpegLayer = 2},
    {.name = "Layer2_ThreeChannels",
     .sampleRate = 44100,
     .channels = 3,
     .accepted = {},
     .mpegLayer = 2},
    {.name = "Layer2_NoChannels",
     .sampleRate = 44100,
     .channels = 0,
     .accepted = {},
     .mpegLayer = 2},
};

INSTANTIATE_TEST_SUITE_P(Rates, MpegBitRates, ::testing::ValuesIn(MpegBitRatesCases),
                         [](const auto& test) { return std::string(test.param.name); });

com::ComPtr<IAudioCodecComponent> NewLayer2Codec() {
    auto codec = NewAudioCodec();
    EXPECT_EQ(outside::ChooseMpegLayer(*codec, outside::MpegLayer2), S_OK);
    return codec;
}

TEST(EncoderQuestions, Layer2EncodesRatesLayer3HasNot) {
    auto codec = NewLayer2Codec();
    VARIANT_BOOL accepted = VARIANT_FALSE;
    ASSERT_EQ(codec->SupportsMpegBitRate(44100, 384, 2, &accepted), S_OK);
    EXPECT_EQ(accepted, VARIANT_TRUE);
    ASSERT_EQ(codec->SetMpegEncoding(48000, 384, 2), S_OK) << LastErrorDescription();
    LONG bitRate = 0;
    ASSERT_EQ(codec->get_StreamBitRate(&bitRate), S_OK);
    EXPECT_EQ(bitRate, 384000);
    EXPECT_EQ(codec->SetMpegEncoding(44100, 40, 2), CTL_E_ILLEGALFUNCTIONCALL);
    EXPECT_NE(LastErrorDescription().find("layer II encoder does not encode 44100 Hz"),
              std::string::npos)
        << LastErrorDescription();
}

TEST(EncoderQuestions, OnlyLayersIIAndIIICanBeChosen) {
    auto codec = NewAudioCodec();
    for (const LONG layer : {0, 1, 4, -2}) {
        EXPECT_EQ(outside::ChooseMpegLayer(*codec, layer), CTL_E_ILLEGALFUNCTIONCALL) << layer;
        EXPECT_NE(LastErrorDescription().find("layers 2 and 3"), std::string::npos);
    }
    // The refused choices left the instance answering for layer III.
    VARIANT_BOOL accepted = VARIANT_FALSE;
    ASSERT_EQ(codec->SupportsMpegBitRate(44100, 40, 2, &accepted), S_OK);
    EXPECT_EQ(accepted, VARIANT_TRUE);
    ASSERT_EQ(outside::ChooseMpegLayer(*codec, 2), S_OK);
    ASSERT_EQ(codec->SupportsMpegBitRate(44100, 40, 2, &accepted), S_OK);
    EXPECT_EQ(accepted, VARIANT_FALSE);
    ASSERT_EQ(outside::ChooseMpegLayer(*codec, 3), S_OK);
    ASSERT_EQ(codec->SupportsMpegBitRate(44100, 40, 2, &accepted), S_OK);
    EXPECT_EQ(accepted, VARIANT_TRUE);
}

class OggBitRates : public ::testing::TestWithParam<BitRateCase> {};

TEST_P(OggBitRates, AreThoseAManagedSetupAccepts) {
    const auto& c = GetParam();
    EXPECT_EQ(AcceptedCandidates(*NewAudioCodec(), false, c.sampleRate, c.channels), c.accepted);
}

const BitRateCase OggBitRatesCases[] = {
    {.name = "Stereo_44100",
     .sampleRate = 44100,
     .channels = 2,
     .accepted = {48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 350}},
    {.name = "Mono_44100",
     .sampleRate = 44100,
     .channels = 1,
     .accepted = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224}},
    {.name = "Stereo_22050",
     .sampleRate = 22050,
     .channels = 2,
     .accepted = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160}},
    {.name = "Mono_8000", .sampleRate = 8000, .channels = 1, .accepted = {8, 16, 24, 32, 40}},
    // 5.1 at 44.1 kHz, the setup that libvorbisenc 1.3.7 leaks on when
    // completed; at 22.05 kHz six channels take another template.
    {.name = "Six_44100",
     .sampleRate = 44100,
     .channels = 6,
     .accepted = {96, 112, 128, 160, 192, 224, 256, 320, 350}},
    {.name = "Six_22050",
     .sampleRate = 22050,
     .channels = 6,
     .accepted = {96, 112, 128, 160, 192, 224, 256, 320, 350}},
    {.name = "Stereo_96000", .sampleRate = 96000, .channels = 2, .accepted = {}},
    {.name = "NoChannels", .sampleRate = 44100, .channels = 0, .accepted = {}},
    {.name = "NoSampleRate", .sampleRate = 0, .channels = 2, .accepted = {}},
};

INSTANTIATE_TEST_SUITE_P(Rates, OggBitRates, ::testing::ValuesIn(OggBitRatesCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(EncoderQuestions, RefuseBitRatesOutsideWhatTheyEncode) {
    auto codec = NewAudioCodec();
    // MPEG knows only the rates of its table; 130 lies between two of them.
    for (const LONG bitRate : {0, -128, 130, 1000000, 0x7FFFFFFF}) {
        VARIANT_BOOL mpeg = VARIANT_TRUE;
        ASSERT_EQ(codec->SupportsMpegBitRate(44100, bitRate, 2, &mpeg), S_OK);
        EXPECT_EQ(mpeg, VARIANT_FALSE) << bitRate;
    }
    for (const LONG bitRate : {0, -128, 1000000, 0x7FFFFFFF}) {
        VARIANT_BOOL ogg = VARIANT_TRUE;
        ASSERT_EQ(codec->SupportsOggBitRate(44100, 2, bitRate, 0, 0, &ogg), S_OK);
        EXPECT_EQ(ogg, VARIANT_FALSE) << bitRate;
    }
}

TEST(EncoderQuestions, OggVorbisTakesAnyRateWithinItsRangeNotOnlyTheTable) {
    auto codec = NewAudioCodec();
    VARIANT_BOOL accepted = VARIANT_FALSE;
    ASSERT_EQ(codec->SupportsOggBitRate(44100, 2, 130, 0, 0, &accepted), S_OK);
    EXPECT_EQ(accepted, VARIANT_TRUE);
    ASSERT_EQ(codec->SetOggEncoding(44100, 2, 130, 0, 0, VARIANT_TRUE), S_OK);
    LONG bitRate = 0;
    ASSERT_EQ(codec->get_StreamBitRate(&bitRate), S_OK);
    EXPECT_EQ(bitRate, 130000);
}

TEST(EncoderQuestions, TheExtraOggArgumentsChangeNothing) {
    auto codec = NewAudioCodec();
    for (const LONG bitRate : {40, 48}) {
        VARIANT_BOOL plain = 0, withOptions = 0;
        ASSERT_EQ(codec->SupportsOggBitRate(44100, 2, bitRate, 0, 0, &plain), S_OK);
        ASSERT_EQ(codec->SupportsOggBitRate(44100, 2, bitRate, 7, -3, &withOptions), S_OK);
        EXPECT_EQ(plain, withOptions) << bitRate;
    }
}

struct EncodingCase {
    const char* name;
    bool mpeg;
    LONG sampleRate;
    LONG channels;
    LONG bitRate; // kbit/s
    LONG expectedBitsPerSecond;
};

void PrintTo(const EncodingCase& c, std::ostream* out) {
    *out << c.name;
}

HRESULT SetEncoding(IAudioCodecComponent& codec, const EncodingCase& c) {
    return c.mpeg ? codec.SetMpegEncoding(c.sampleRate, c.bitRate, c.channels)
                  : codec.SetOggEncoding(c.sampleRate, c.channels, c.bitRate, 0, 0, VARIANT_TRUE);
}

class AcceptedEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(AcceptedEncoding, SetsStreamBitRateInBitsPerSecond) {
    auto codec = NewAudioCodec();
    ASSERT_EQ(SetEncoding(*codec, GetParam()), S_OK) << LastErrorDescription();
    LONG bitRate = 0;
    ASSERT_EQ(codec->get_StreamBitRate(&bitRate), S_OK);
    EXPECT_EQ(bitRate, GetParam().expectedBitsPerSecond);
}

const EncodingCase AcceptedEncodingCases[] = {
    {.name = "Mpeg_44100_Stereo_128",
     .mpeg = true,
     .sampleRate = 44100,
     .channels = 2,
     .bitRate = 128,
     .expectedBitsPerSecond = 128000},
    {.name = "Mpeg_22050_Mono_8",
     .mpeg = true,
     .sampleRate = 22050,
     .channels = 1,
     .bitRate = 8,
     .expectedBitsPerSecond = 8000},
    {.name = "Mpeg_48000_Stereo_320",
     .mpeg = true,
     .sampleRate = 48000,
     .channels = 2,
     .bitRate = 320,
     .expectedBitsPerSecond = 320000},
    {.name = "Ogg_44100_Stereo_128",
     .mpeg = false,
     .sampleRate = 44100,
     .channels = 2,
     .bitRate = 128,
     .expectedBitsPerSecond = 128000},
    {.name = "Ogg_44100_Stereo_350",
     .mpeg = false,
     .sampleRate = 44100,
     .channels = 2,
     .bitRate = 350,
     .expectedBitsPerSecond = 350000},
    {.name = "Ogg_8000_Mono_8",
     .mpeg = false,
     .sampleRate = 8000,
     .channels = 1,
     .bitRate = 8,
     .expectedBitsPerSecond = 8000},
    {.name = "Ogg_48000_Six_192",
     .mpeg = false,
     .sampleRate = 48000,
     .channels = 6,
     .bitRate = 192,
     .expectedBitsPerSecond = 192000},
};

INSTANTIATE_TEST_SUITE_P(Settings, AcceptedEncoding, ::testing::ValuesIn(AcceptedEncodingCases),
                         [](const auto& test) { return std::string(test.param.name); });

class RefusedEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(RefusedEncoding, FailsWithAClearErrorAndKeepsThePreviousBitRate) {
    const auto& c = GetParam();
    auto codec = NewAudioCodec();
    ASSERT_EQ(codec->SetMpegEncoding(44100, 128, 2), S_OK);
    EXPECT_EQ(SetEncoding(*codec, c), CTL_E_ILLEGALFUNCTIONCALL);
    const std::string description = LastErrorDescription();
    EXPECT_NE(description.find("does not encode " + std::to_string(c.sampleRate) + " Hz"),
              std::string::npos)
        << description;
    EXPECT_NE(description.find(std::to_string(c.bitRate) + " kbit/s"), std::string::npos)
        << description;
    LONG bitRate = 0;
    ASSERT_EQ(codec->get_StreamBitRate(&bitRate), S_OK);
    EXPECT_EQ(bitRate, 128000);
}

const EncodingCase RefusedEncodingCases[] = {
    {.name = "Mpeg_44100_Stereo_350",
     .mpeg = true,
     .sampleRate = 44100,
     .channels = 2,
     .bitRate = 350,
     .expectedBitsPerSecond = 0},
    {.name = "Mpeg_44100_Stereo_8",
     .mpeg = true,
     .sampleRate = 44100,
     .channels = 2,
     .bitRate = 8,
     .expectedBitsPerSecond = 0},
    {.name = "Mpeg_96000_Stereo_128",
     .mpeg = true,
     .sampleRate = 96000,
     .channels = 2,
     .bitRate = 128,
     .expectedBitsPerSecond = 0},
    {.name = "Ogg_44100_Stereo_40",
     .mpeg = false,
     .sampleRate = 44100,
     .channels = 2,
     .bitRate = 40,
     .expectedBitsPerSecond = 0},
    {.name = "Ogg_44100_Mono_256",
     .mpeg = false,
     .sampleRate = 44100,
     .channels = 1,
     .bitRate = 256,
     .expectedBitsPerSecond = 0},
    {.name = "Ogg_22050_Stereo_0",
     .mpeg = false,
     .sampleRate = 22050,
     .channels = 2,
     .bitRate = 0,
     .expectedBitsPerSecond = 0},
};

INSTANTIATE_TEST_SUITE_P(Settings, RefusedEncoding, ::testing::ValuesIn(RefusedEncodingCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(EncoderQuestions, AnEncodingSetAfterAnOpenFileDescribesTheEncoding) {
    auto codec = NewAudioCodec();
    ASSERT_EQ(codec->SetOggEncoding(44100, 2, 192, 0, 0, VARIANT_TRUE), S_OK);
    LONG bitRate = 0;
    ASSERT_EQ(codec->get_StreamBitRate(&bitRate), S_OK);
    EXPECT_EQ(bitRate, 192000);
    ASSERT_EQ(codec->SetMpegEncoding(22050, 64, 1), S_OK);
    ASSERT_EQ(codec->get_StreamBitRate(&bitRate), S_OK);
    EXPECT_EQ(bitRate, 64000);
}

// Many threads asking overlapping questions at once get the answers that one
// thread gets alone, however the memo fills.
TEST(EncoderQuestions, ConcurrentQuestionsGetTheSameAnswersAsOneThread) {
    const LONG rates[] = {8000, 16000, 22050, 32000, 44100, 48000};
    struct Question {
        LONG rate, channels, bitRate;
        bool mpeg;
    };
    std::vector<Question> questions;
    for (const LONG rate : rates)
        for (const LONG channels : {1, 2})
            for (const LONG bitRate : Candidates)
                for (const bool mpeg : {true, false})
                    questions.push_back({rate, channels, bitRate, mpeg});

    auto ask = [](IAudioCodecComponent& codec, const Question& q) {
        VARIANT_BOOL answer = 1;
        const HRESULT hr =
            q.mpeg ? codec.SupportsMpegBitRate(q.rate, q.bitRate, q.channels, &answer)
                   : codec.SupportsOggBitRate(q.rate, q.channels, q.bitRate, 0, 0, &answer);
        return hr == S_OK ? answer : VARIANT_BOOL{1};
    };

    constexpr int threadCount = 8;
    std::vector<std::vector<VARIANT_BOOL>> answers(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&, t] {
            auto codec = NewAudioCodec();
            // Each thread walks the questions from a different starting point.
            answers[t].resize(questions.size());
            for (std::size_t i = 0; i < questions.size(); ++i) {
                const std::size_t q = (i + t * questions.size() / threadCount) % questions.size();
                answers[t][q] = ask(*codec, questions[q]);
            }
        });
    for (auto& thread : threads)
        thread.join();

    auto codec = NewAudioCodec();
    for (std::size_t q = 0; q < questions.size(); ++q) {
        const VARIANT_BOOL alone = ask(*codec, questions[q]);
        ASSERT_TRUE(alone == VARIANT_TRUE || alone == VARIANT_FALSE);
        for (int t = 0; t < threadCount; ++t)
            ASSERT_EQ(answers[t][q], alone) << "question " << q << ", thread " << t;
    }
}

} // namespace
} // namespace orv::testing
