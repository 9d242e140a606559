// The bit-rate lists: built from the encoder's answers, asked in a fixed
// order, and rebuilt on every sample-rate or channel change keeping the
// chosen rate where it is still offered.
#include "dialog_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace orv::testing {
namespace {

// MP3 questions go to an instance told nothing, MP2 questions to one told
// layer 2.
std::vector<BitRateQuestion> Questions(bool mpeg, LONG sampleRate, LONG channels,
                                       std::vector<LONG> rates, LONG mpegLayer = 0) {
    std::reverse(rates.begin(), rates.end());
    std::vector<BitRateQuestion> questions;
    for (LONG rate : rates)
        questions.push_back({mpeg, sampleRate, rate, channels, mpegLayer});
    return questions;
}

std::vector<LONG> MpegCandidates() {
    auto rates = AllCandidates();
    rates.pop_back();
    return rates;
}

TEST_F(DialogTest, LoadingAsksTheEncoderInItsOrderOggOnceMp2AndMp3Twice) {
    Loaded();
    std::vector<BitRateQuestion> expected;
    for (const auto& part :
         {Questions(false, 44100, 2, AllCandidates()),
          Questions(true, 44100, 1, MpegCandidates(), 2),
          Questions(true, 44100, 2, MpegCandidates(), 2),
          Questions(true, 44100, 1, MpegCandidates()), Questions(true, 44100, 2, MpegCandidates())})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(Codec().asked, expected);
    EXPECT_EQ(Codec().created, 5) << "one encoder instance per rebuild";
    EXPECT_EQ(std::count(Codec().calls.begin(), Codec().calls.end(), "put_MpegLayer(2)"), 2)
        << "once for each MP2 rebuild, never for MP3 or Ogg";
}

TEST_F(DialogTest, AnEncoderWithoutTheLayerChoiceIsAskedTheMp2QuestionsPlainly) {
    Install();
    Codec().choosesLayer = false;
    Loaded();
    EXPECT_EQ(RatesOf(List(u"cboMp2BitRate")), MpegCandidates());
    EXPECT_EQ(std::count_if(Codec().asked.begin(), Codec().asked.end(),
                            [](const BitRateQuestion& q) { return q.mpegLayer != 0; }),
              0);
}

TEST_F(DialogTest, AnEncoderThatCannotBeToldTheLayerLeavesTheMp2ListWhole) {
    Install();
    Codec().failing = {"put_MpegLayer"};
    Codec().accepts = [](const BitRateQuestion& q) {
        return q.bitRate <= 64;
    };
    Loaded();
    EXPECT_EQ(RatesOf(List(u"cboMp2BitRate")), AllCandidates());
    EXPECT_EQ(List(u"cboMp2BitRate").Text(), u"350 kbps");
    EXPECT_EQ(RatesOf(List(u"cboMP3BitRate")).back(), 64);
}

TEST_F(DialogTest, AnEncoderThatAcceptsEverythingOffersAllButMpegs350) {
    Loaded();
    for (const auto* name : {u"cboMP3BitRate", u"cboMp2BitRate"}) {
        EXPECT_EQ(RatesOf(List(name)), MpegCandidates()) << com::Utf16ToUtf8(name);
        EXPECT_EQ(List(name).Text(), u"320 kbps");
    }
    EXPECT_EQ(RatesOf(List(u"cboOggBitRate")), AllCandidates());
    EXPECT_EQ(List(u"cboOggBitRate").Text(), u"350 kbps");
    EXPECT_EQ(List(u"cboOggBitRate").List(0), u"8 kbps");
}

TEST_F(DialogTest, AnEncoderThatRefusesEverythingLeavesEmptyListsWithoutSelection) {
    Install();
    Codec().accepts = [](const BitRateQuestion&) {
        return false;
    };
    Loaded();
    for (const auto* name : {u"cboMP3BitRate", u"cboMp2BitRate", u"cboOggBitRate"}) {
        EXPECT_EQ(List(name).ListCount(), 0) << com::Utf16ToUtf8(name);
        EXPECT_EQ(List(name).ListIndex(), -1) << com::Utf16ToUtf8(name);
    }
}

TEST_F(DialogTest, WithoutAnEncoderEveryListOffersAllCandidatesWith350Selected) {
    Install({.codec = false});
    Loaded();
    for (const auto* name : {u"cboMP3BitRate", u"cboMp2BitRate", u"cboOggBitRate"}) {
        EXPECT_EQ(RatesOf(List(name)), AllCandidates()) << com::Utf16ToUtf8(name);
        EXPECT_EQ(List(name).Text(), u"350 kbps") << com::Utf16ToUtf8(name);
    }
}

TEST_F(DialogTest, AQuestionTheEncoderFailsToAnswerCountsAsARefusal) {
    Install();
    Codec().failing = {"SupportsOggBitRate(44100, 2, 256, 0, 0)",
                       "SupportsOggBitRate(44100, 2, 64, 0, 0)"};
    Loaded();
    auto expected = AllCandidates();
    std::erase_if(expected, [](LONG r) { return r == 256 || r == 64; });
    EXPECT_EQ(RatesOf(List(u"cboOggBitRate")), expected);
}

// Mono encodes up to 160 kbit/s, stereo up to 320, at every rate but 8 kHz,
// where nothing above 64 is accepted.
bool Limited(const BitRateQuestion& q) {
    const LONG limit = q.sampleRate == 8000 ? 64 : q.channels == 1 ? 160 : 320;
    return q.bitRate <= limit;
}

TEST_F(DialogTest, TheRebuildForStereoDuringLoadingKeepsTheMonoChoice) {
    Install();
    Codec().accepts = Limited;
    Loaded();
    for (const auto* name : {u"cboMP3BitRate", u"cboMp2BitRate"}) {
        EXPECT_EQ(RatesOf(List(name)).back(), 320) << com::Utf16ToUtf8(name);
        EXPECT_EQ(List(name).Text(), u"160 kbps") << com::Utf16ToUtf8(name);
    }
    EXPECT_EQ(List(u"cboOggBitRate").Text(), u"320 kbps") << "Ogg is built once, for stereo";
}

TEST_F(DialogTest, ARebuildKeepsTheChosenRateWhereOfferedAndElseTakesTheHighest) {
    Install();
    Codec().accepts = Limited;
    Loaded();
    auto& bitRates = List(u"cboOggBitRate");
    bitRates.SetListIndex(11);
    ASSERT_EQ(bitRates.Text(), u"128 kbps");
    Option(u"optOggMono").SetValue(true);
    EXPECT_EQ(bitRates.Text(), u"128 kbps");
    EXPECT_EQ(RatesOf(bitRates).back(), 160);
    List(u"cboOggSampleRate").SetListIndex(0); // 8 kHz offers nothing above 64
    EXPECT_EQ(bitRates.Text(), u"64 kbps");
    List(u"cboOggSampleRate").SetListIndex(4);
    EXPECT_EQ(bitRates.Text(), u"64 kbps") << "the rate chosen last stays";
}

TEST_F(DialogTest, ARebuildKeepsAChosenRateThatIsTheFirstEntry) {
    Install();
    Codec().accepts = [](const BitRateQuestion& q) {
        return q.bitRate >= 32 && Limited(q);
    };
    Loaded();
    auto& bitRates = List(u"cboOggBitRate");
    bitRates.SetListIndex(0);
    ASSERT_EQ(bitRates.Text(), u"32 kbps");
    Option(u"optOggMono").SetValue(true);
    EXPECT_EQ(RatesOf(bitRates).back(), 160) << "the list was rebuilt for mono";
    EXPECT_EQ(bitRates.ListIndex(), 0);
    EXPECT_EQ(bitRates.Text(), u"32 kbps") << "a choice at position 0 is kept, not replaced by "
                                              "the highest rate";
}

TEST_F(DialogTest, EachChannelButtonRebuildsWithTheStereoButtonsCount) {
    Loaded();
    Codec().asked.clear();
    Option(u"optOggMono").SetValue(true);
    Option(u"optOggStereo").SetValue(true);
    Option(u"optOggStereo").SetValue(true);
    ASSERT_EQ(Codec().asked.size(), 3 * 18u);
    EXPECT_EQ(Codec().asked[0].channels, 1);
    EXPECT_EQ(Codec().asked[18].channels, 2);
    EXPECT_EQ(Codec().asked[36].channels, 2) << "switching on again rebuilds again";
}

TEST_F(DialogTest, AChangeWithoutASelectedSampleRateLeavesTheBitRatesAlone) {
    Loaded();
    List(u"cboMP2SampleRate").SetListIndex(-1);
    const auto before = RatesOf(List(u"cboMp2BitRate"));
    Codec().asked.clear();
    Option(u"optMP2Mono").SetValue(true);
    EXPECT_TRUE(Codec().asked.empty());
    EXPECT_EQ(RatesOf(List(u"cboMp2BitRate")), before);
}

TEST_F(DialogTest, ChoosingASampleRateAsksAboutThatRate) {
    Loaded();
    Codec().asked.clear();
    List(u"cboMP3SampleRate").SetListIndex(2);
    EXPECT_EQ(Codec().asked, Questions(true, 22050, 2, MpegCandidates()));
}

} // namespace
} // namespace orv::testing
