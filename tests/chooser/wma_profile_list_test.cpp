// The WMA profile list: audio profiles only, tidied names, the last
// 44,100 Hz stereo profile pre-selected, and the selected profile described.
#include "dialog_fixture.h"

#include <gtest/gtest.h>

namespace orv::testing {
namespace {

class ProfileListTest : public DialogTest {
protected:
    void SetUp() override { Install(); }
    forms::ComboBox& Profiles_() { return List(u"cboWMAProfile"); }
    std::u16string Description() { return Caption(u"lblWMADescription"); }
};

TEST_F(ProfileListTest, VideoProfilesAreLeftOutAndNamesTidied) {
    Profiles().profiles = {
        {u"Audio for dial-up MODEMS", 22050, 1, u"modem"},
        {u"Video for broadband", 44100, 2, u"v1"},
        {u"audio for CD", 32000, 2, u"cd"},
        {u"Music VIDEO clips", 48000, 2, u"v2"},
        {u"Streaming  audio\tfor the web", 16000, 1, u"web"},
        {u"Audio Audio for for ", 8000, 1, u"twice"},
        {u"home-video", 8000, 1, u"v3"},
    };
    Loaded();
    EXPECT_EQ(EntriesOf(Profiles_()), (Entries{{u"Dial-up Modems", 1},
                                               {u"Audio For Cd", 3},
                                               {u"Streaming  Audio\tFor The Web", 5},
                                               {u"Audio For ", 6}}));
}

TEST_F(ProfileListTest, PositionsAndItemDataDifferAfterAVideoProfile) {
    Profiles().profiles = {{u"One", 8000, 1, u"1"},
                           {u"Two", 8000, 1, u"2"},
                           {u"Video", 8000, 1, u"3"},
                           {u"Four", 8000, 1, u"4"}};
    Loaded();
    EXPECT_EQ(EntriesOf(Profiles_()), (Entries{{u"One", 1}, {u"Two", 2}, {u"Four", 4}}));
}

TEST_F(ProfileListTest, TheLast44100StereoProfileIsSelectedElseTheLastEntry) {
    struct Case {
        const char* what;
        std::vector<Profile> profiles;
        SHORT selected;
        const char16_t* description;
    };
    const Case cases[] = {
        {"several matches",
         {{u"A", 44100, 2, u"a"}, {u"B", 44100, 2, u"b"}, {u"C", 44100, 1, u"c"}},
         1,
         u"b"},
        {"no match", {{u"A", 22050, 2, u"a"}, {u"B", 44100, 1, u"b"}}, 1, u"b"},
        {"a video match is not listed",
         {{u"A", 44100, 2, u"a"}, {u"Video", 44100, 2, u"v"}, {u"C", 8000, 1, u"c"}},
         0,
         u"a"},
    };
    for (const auto& c : cases) {
        Install();
        Profiles().profiles = c.profiles;
        Loaded();
        EXPECT_EQ(Profiles_().ListIndex(), c.selected) << c.what;
        EXPECT_EQ(Description(), c.description) << c.what;
    }
}

TEST_F(ProfileListTest, EachPreselectionShowsItsDescriptionInTurn) {
    Profiles().profiles = {{u"A", 44100, 2, u"first"}, {u"B", 44100, 2, u"second"}};
    Loaded();
    // Two selections during the fill, each followed by its handler's reads.
    EXPECT_EQ(
        std::count(Profiles().calls.begin(), Profiles().calls.end(), "get_ProfileDescription"), 2);
    EXPECT_EQ(Description(), u"second");
}

TEST_F(ProfileListTest, ChoosingAnEntryShowsTheDescriptionOfItsItemData) {
    Profiles().profiles = {{u"A", 8000, 1, u"a"}, {u"Video", 8000, 1, u"v"}, {u"C", 8000, 1, u"c"}};
    Loaded();
    Profiles().calls.clear();
    Profiles_().SetListIndex(0);
    EXPECT_EQ(Description(), u"a");
    Profiles_().SetListIndex(1);
    EXPECT_EQ(Description(), u"c");
    EXPECT_EQ(Profiles().calls,
              (std::vector<std::string>{"SelectProfile(1)", "get_ProfileDescription",
                                        "SelectProfile(3)", "get_ProfileDescription"}));
}

TEST_F(ProfileListTest, AProfileFileIsLoadedFirstInEveryUseAndOnlyWhenNamed) {
    Profiles().profiles = {{u"A", 44100, 2, u"a"}};
    Loaded(-5, u"/profiles/my.prx");
    EXPECT_EQ(Profiles().calls, (std::vector<std::string>{
                                    "LoadProfileFile(/profiles/my.prx)", "get_ProfileCount",
                                    "SelectProfile(1)", "get_ProfileName", "get_ProfileSampleRate",
                                    "get_ProfileChannels", "LoadProfileFile(/profiles/my.prx)",
                                    "SelectProfile(1)", "get_ProfileDescription"}));
    Install();
    Profiles().profiles = {{u"A", 44100, 2, u"a"}};
    Loaded(-5, u"");
    EXPECT_EQ(
        std::count_if(Profiles().calls.begin(), Profiles().calls.end(),
                      [](const std::string& call) { return call.starts_with("LoadProfileFile"); }),
        0);
}

TEST_F(ProfileListTest, WithoutTheComponentTheListStaysEmptyAndTheLabelKeepsItsText) {
    Install({.profiles = false});
    Loaded();
    EXPECT_EQ(Profiles_().ListCount(), 0);
    EXPECT_EQ(Profiles_().ListIndex(), -1);
    EXPECT_EQ(Description(), u" ");
}

TEST_F(ProfileListTest, AProfileFileThatCannotBeLoadedLeavesTheListEmpty) {
    Profiles().profiles = {{u"A", 44100, 2, u"a"}};
    Profiles().failing = {"LoadProfileFile"};
    Loaded(-5, u"/missing.prx");
    EXPECT_EQ(Profiles_().ListCount(), 0);
    EXPECT_EQ(Description(), u" ");
}

TEST_F(ProfileListTest, AFailureHalfWayKeepsTheEntriesSoFarWithoutTheFallbackSelection) {
    Profiles().profiles = {{u"A", 8000, 1, u"a"}, {u"B", 8000, 1, u"b"}, {u"C", 8000, 1, u"c"}};
    Profiles().failing = {"SelectProfile(3)"};
    Loaded();
    EXPECT_EQ(EntriesOf(Profiles_()), (Entries{{u"A", 1}, {u"B", 2}}));
    EXPECT_EQ(Profiles_().ListIndex(), -1);
}

TEST_F(ProfileListTest, AFailingDescriptionKeepsTheLabelAndTheSelection) {
    Profiles().profiles = {{u"A", 8000, 1, u"a"}, {u"B", 8000, 1, u"b"}};
    Loaded();
    ASSERT_EQ(Description(), u"b");
    Profiles().failing = {"SelectProfile(1)"};
    Profiles_().SetListIndex(0);
    EXPECT_EQ(Profiles_().ListIndex(), 0);
    EXPECT_EQ(Description(), u"b");
}

} // namespace
} // namespace orv::testing
