// The encoder questions, answered by the real encoders. The MPEG tables are
// those of the MPEG audio standard: for layer III, which an instance answers
// for until told otherwise (MPEG-1 at 32 to 48 kHz, MPEG-2 at 16 to 24 kHz,
// MPEG-2.5 at 8 to 12 kHz, where the MP3 encoder stops at 64 kbit/s), and for
// layer II once told (MPEG-1 with its rates for one channel and for two,
// MPEG-2, and no MPEG-2.5); the Ogg Vorbis limits agree with oggenc --managed.
#include "codec_instance.h"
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

INSTANTIATE_TEST_SUITE_P(
    Rates, MpegBitRates,
    ::testing::Values(
        BitRateCase{"Mpeg1_44100_Stereo", 44100, 2, Mpeg1},
        BitRateCase{"Mpeg1_48000_Mono", 48000, 1, Mpeg1},
        BitRateCase{"Mpeg1_32000_Stereo", 32000, 2, Mpeg1},
        BitRateCase{"Mpeg2_22050_Mono", 22050, 1, Mpeg2},
        BitRateCase{"Mpeg2_16000_Stereo", 16000, 2, Mpeg2},
        BitRateCase{"Mpeg25_8000_Stereo", 8000, 2, Mpeg25},
        BitRateCase{"Mpeg25_11025_Mono", 11025, 1, Mpeg25},
        // Neither is an MPEG sample rate: the encoder would resample.
        BitRateCase{"NotMpeg_96000", 96000, 2, {}}, BitRateCase{"NotMpeg_33075", 33075, 2, {}},
        BitRateCase{"ThreeChannels", 44100, 3, {}}, BitRateCase{"NoChannels", 44100, 0, {}},
        BitRateCase{"NoSampleRate", 0, 2, {}}, BitRateCase{"NegativeSampleRate", -44100, 2, {}},
        BitRateCase{"Layer2_Mpeg1_44100_Stereo", 44100, 2, Layer2Mpeg1Stereo, 2},
        BitRateCase{"Layer2_Mpeg1_48000_Stereo", 48000, 2, Layer2Mpeg1Stereo, 2},
        BitRateCase{"Layer2_Mpeg1_32000_Mono", 32000, 1, Layer2Mpeg1Mono, 2},
        BitRateCase{"Layer2_Mpeg1_44100_Mono", 44100, 1, Layer2Mpeg1Mono, 2},
        BitRateCase{"Layer2_Mpeg2_24000_Stereo", 24000, 2, Mpeg2, 2},
        BitRateCase{"Layer2_Mpeg2_16000_Mono", 16000, 1, Mpeg2, 2},
        // Layer II has no MPEG-2.5.
        BitRateCase{"Layer2_8000", 8000, 2, {}, 2}, BitRateCase{"Layer2_11025", 11025, 1, {}, 2},
        BitRateCase{"Layer2_96000", 96000, 2, {}, 2},
        BitRateCase{"Layer2_ThreeChannels", 44100, 3, {}, 2},
        BitRateCase{"Layer2_NoChannels", 44100, 0, {}, 2}),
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

INSTANTIATE_TEST_SUITE_P(
    Rates, OggBitRates,
    ::testing::Values(
        BitRateCase{
            "Stereo_44100", 44100, 2, {48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 350}},
        BitRateCase{"Mono_44100", 44100, 1, {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224}},
        BitRateCase{"Stereo_22050", 22050, 2, {32, 40, 48, 56, 64, 80, 96, 112, 128, 160}},
        BitRateCase{"Mono_8000", 8000, 1, {8, 16, 24, 32, 40}},
        // 5.1 at 44.1 kHz, the setup that libvorbisenc 1.3.7 leaks on when
        // completed; at 22.05 kHz six channels take another template.
        BitRateCase{"Six_44100", 44100, 6, {96, 112, 128, 160, 192, 224, 256, 320, 350}},
        BitRateCase{"Six_22050", 22050, 6, {96, 112, 128, 160, 192, 224, 256, 320, 350}},
        BitRateCase{"Stereo_96000", 96000, 2, {}}, BitRateCase{"NoChannels", 44100, 0, {}},
        BitRateCase{"NoSampleRate", 0, 2, {}}),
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

INSTANTIATE_TEST_SUITE_P(
    Settings, AcceptedEncoding,
    ::testing::Values(EncodingCase{"Mpeg_44100_Stereo_128", true, 44100, 2, 128, 128000},
                      EncodingCase{"Mpeg_22050_Mono_8", true, 22050, 1, 8, 8000},
                      EncodingCase{"Mpeg_48000_Stereo_320", true, 48000, 2, 320, 320000},
                      EncodingCase{"Ogg_44100_Stereo_128", false, 44100, 2, 128, 128000},
                      EncodingCase{"Ogg_44100_Stereo_350", false, 44100, 2, 350, 350000},
                      EncodingCase{"Ogg_8000_Mono_8", false, 8000, 1, 8, 8000},
                      EncodingCase{"Ogg_48000_Six_192", false, 48000, 6, 192, 192000}),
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

INSTANTIATE_TEST_SUITE_P(
    Settings, RefusedEncoding,
    ::testing::Values(EncodingCase{"Mpeg_44100_Stereo_350", true, 44100, 2, 350, 0},
                      EncodingCase{"Mpeg_44100_Stereo_8", true, 44100, 2, 8, 0},
                      EncodingCase{"Mpeg_96000_Stereo_128", true, 96000, 2, 128, 0},
                      EncodingCase{"Ogg_44100_Stereo_40", false, 44100, 2, 40, 0},
                      EncodingCase{"Ogg_44100_Mono_256", false, 44100, 1, 256, 0},
                      EncodingCase{"Ogg_22050_Stereo_0", false, 22050, 2, 0, 0}),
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
