// The built-in profile set as the library's callers see it through
// IWmaProfileComponent: the numbers hosts store, and what the chooser needs.
#include "orvcom/bstr_owner.h"
#include "wma_profile_probe.h"

#include <cmath>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <set>

namespace orv::wmaprofile_test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// What each enWMAProfiles name promises.
struct NamedProfile {
    LONG number;
    const char* member;
    LONG channels;
    LONG namedBitRate;
    LONG lowestSampleRate;
    LONG highestSampleRate;
};

const NamedProfile NamedProfiles[] = {
    {.number = 17,
     .member = "VOICE_6500bps",
     .channels = 1,
     .namedBitRate = 6500,
     .lowestSampleRate = 8000,
     .highestSampleRate = 16000},
    {.number = 18,
     .member = "FM_RADIO_DIALUP_28800bps_MONO",
     .channels = 1,
     .namedBitRate = 28800,
     .lowestSampleRate = 16000,
     .highestSampleRate = 32000},
    {.number = 19,
     .member = "FM_RADIO_DIALUP_28800bps_STEREO",
     .channels = 2,
     .namedBitRate = 28800,
     .lowestSampleRate = 16000,
     .highestSampleRate = 32000},
    {.number = 20,
     .member = "FM_RADIO_DIALUP_56000bps_STEREO",
     .channels = 2,
     .namedBitRate = 56000,
     .lowestSampleRate = 16000,
     .highestSampleRate = 32000},
    {.number = 21,
     .member = "ISDN_64Kbps_STEREO",
     .channels = 2,
     .namedBitRate = 64000,
     .lowestSampleRate = 22050,
     .highestSampleRate = 48000},
    {.number = 22,
     .member = "CD_NEAR_64Kbps_STEREO",
     .channels = 2,
     .namedBitRate = 64000,
     .lowestSampleRate = 44100,
     .highestSampleRate = 44100},
    {.number = 23,
     .member = "CD_96Kbps_STEREO",
     .channels = 2,
     .namedBitRate = 96000,
     .lowestSampleRate = 44100,
     .highestSampleRate = 44100},
    {.number = 24,
     .member = "CD_TRANSPARENT_128Kbps_STEREO",
     .channels = 2,
     .namedBitRate = 128000,
     .lowestSampleRate = 44100,
     .highestSampleRate = 44100},
};

std::vector<ProfileReading> ReadAll(IWmaProfileComponent& component) {
    std::vector<ProfileReading> readings;
    const LONG count = ProfileCount(component);
    for (LONG number = 1; number <= count; ++number)
        readings.push_back(ReadProfile(component, number));
    return readings;
}

bool Is44100Stereo(const ProfileReading& profile) {
    return profile.sampleRate == 44100 && profile.channels == 2;
}

TEST(BuiltInProfiles, NamedNumbersHoldTheProfilesTheirNamesPromise) {
    const auto component = CreateComponent();
    ASSERT_GE(ProfileCount(*component), 24);
    for (const NamedProfile& named : NamedProfiles) {
        SCOPED_TRACE(named.member);
        const ProfileReading profile = ReadProfile(*component, named.number);
        EXPECT_EQ(profile.channels, named.channels);
        EXPECT_NEAR(profile.bitRate, named.namedBitRate, 500);
        EXPECT_GE(profile.sampleRate, named.lowestSampleRate);
        EXPECT_LE(profile.sampleRate, named.highestSampleRate);
        EXPECT_EQ(profile.bitsPerSample, 16);
        EXPECT_FALSE(profile.name.empty());
        EXPECT_FALSE(MentionsVideo(profile.name)) << profile.name;
    }
}

TEST(BuiltInProfiles, EveryProfileIsCompleteAndOnlyVideoProfilesLackSound) {
    const auto component = CreateComponent();
    const auto profiles = ReadAll(*component);
    std::set<std::string> names;
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        const ProfileReading& profile = profiles[i];
        SCOPED_TRACE("profile " + std::to_string(i + 1) + " '" + profile.name + "'");
        EXPECT_FALSE(profile.name.empty());
        EXPECT_FALSE(profile.description.empty());
        EXPECT_TRUE(names.insert(profile.name).second) << "name given twice";
        EXPECT_LE(profile.bitsPerSample, std::numeric_limits<SHORT>::max());
        if (profile.channels == 0) {
            EXPECT_TRUE(MentionsVideo(profile.name)) << "a profile without sound";
            EXPECT_EQ(profile.sampleRate, 0);
            EXPECT_EQ(profile.bitRate, 0);
            continue;
        }
        EXPECT_GE(profile.sampleRate, 8000);
        EXPECT_LE(profile.sampleRate, 48000);
        EXPECT_GT(profile.bitRate, 0);
        EXPECT_GT(profile.bitsPerSample, 0);
    }
}

TEST(BuiltInProfiles, OfferWhatTheChooserFiltersAndPreselects) {
    const auto component = CreateComponent();
    const auto profiles = ReadAll(*component);
    int video = 0;
    int audio44100Stereo = 0;
    int audioFor = 0;
    for (const ProfileReading& profile : profiles) {
        if (MentionsVideo(profile.name)) {
            ++video;
            continue;
        }
        audio44100Stereo += Is44100Stereo(profile);
        audioFor += profile.name.starts_with("Audio for ");
    }
    EXPECT_GE(video, 2);
    EXPECT_GE(audio44100Stereo, 2);
    EXPECT_GE(audioFor, 2);
}

// A caller that divides by 8 for bytes and by 1000, rounded, for kbit/s.
TEST(BuiltInProfiles, OneProfileHasARateThatIsNotWholeKilobits) {
    const auto component = CreateComponent();
    const auto profiles = ReadAll(*component);
    const bool found = std::any_of(profiles.begin(), profiles.end(), [](const ProfileReading& p) {
        return p.bitRate / 8 == 8005 && std::lround(p.bitRate / 1000.0) == 64 &&
               p.bitRate % 1000 != 0;
    });
    EXPECT_TRUE(found);
}

TEST(BuiltInProfiles, NumberingIsTheSameInEveryInstance) {
    const auto first = CreateComponent();
    const auto second = CreateComponent();
    const auto reset = CreateComponent();
    ASSERT_EQ(LoadProfileFile(*reset, DataFile("several_profiles.xml")), S_OK);
    ASSERT_EQ(LoadProfileFile(*reset, std::u16string_view()), S_OK)
        << "the empty path goes back to the built-in set";

    const auto expected = ReadAll(*first);
    EXPECT_EQ(ReadAll(*second), expected);
    EXPECT_EQ(ReadAll(*reset), expected);
    // Reading backwards must not depend on what was selected before.
    for (LONG number = static_cast<LONG>(expected.size()); number >= 1; --number)
        EXPECT_EQ(ReadProfile(*second, number), expected[static_cast<std::size_t>(number - 1)]);
}

TEST(SelectProfile, AcceptsExactlyOneToTheCount) {
    const auto component = CreateComponent();
    const LONG count = ProfileCount(*component);
    EXPECT_EQ(component->SelectProfile(1), S_OK);
    EXPECT_EQ(component->SelectProfile(count), S_OK);

    const LONG outside[] = {0, -1, count + 1, std::numeric_limits<LONG>::min(),
                            std::numeric_limits<LONG>::max()};
    for (const LONG number : outside) {
        SCOPED_TRACE(number);
        EXPECT_EQ(component->SelectProfile(number), CTL_E_ILLEGALFUNCTIONCALL);
        const std::string description = LastErrorDescription();
        EXPECT_THAT(description, StartsWith("Invalid procedure call or argument"));
        EXPECT_THAT(description, HasSubstr(std::to_string(number)));
    }
}

TEST(SelectProfile, AFailedSelectionKeepsThePreviousOne) {
    const auto component = CreateComponent();
    const ProfileReading chosen = ReadProfile(*component, 21);
    ASSERT_EQ(component->SelectProfile(0), CTL_E_ILLEGALFUNCTIONCALL);
    EXPECT_EQ(ReadSelected(*component), chosen);
}

using NumberRead = HRESULT (IWmaProfileComponent::*)(LONG*);
using TextRead = HRESULT (IWmaProfileComponent::*)(BSTR*);
const NumberRead ProfileNumberReads[] = {
    &IWmaProfileComponent::get_ProfileChannels,
    &IWmaProfileComponent::get_ProfileSampleRate,
    &IWmaProfileComponent::get_ProfileBitRate,
    &IWmaProfileComponent::get_ProfileBitsPerSample,
};
const TextRead ProfileTextReads[] = {
    &IWmaProfileComponent::get_ProfileName,
    &IWmaProfileComponent::get_ProfileDescription,
};

TEST(ProfileReads, FailCleanlyBeforeAnyProfileIsSelected) {
    const auto component = CreateComponent();
    for (const NumberRead read : ProfileNumberReads) {
        LONG value = 12345;
        EXPECT_EQ((component.get()->*read)(&value), CTL_E_ILLEGALFUNCTIONCALL);
        EXPECT_EQ(value, 0) << "a failing call clears its out parameter";
        EXPECT_THAT(LastErrorDescription(), HasSubstr("SelectProfile"));
    }
    for (const TextRead read : ProfileTextReads) {
        BSTR value = com::AllocBstr(u"left over");
        const com::Bstr owner = com::Bstr::attach(value);
        BSTR result = value;
        EXPECT_EQ((component.get()->*read)(&result), CTL_E_ILLEGALFUNCTIONCALL);
        EXPECT_EQ(result, nullptr);
        EXPECT_THAT(LastErrorDescription(), HasSubstr("SelectProfile"));
    }
    EXPECT_GT(ProfileCount(*component), 0) << "the count needs no selection";
}

TEST(ProfileReads, RefuseANullOutPointer) {
    const auto component = CreateComponent();
    ASSERT_EQ(component->SelectProfile(1), S_OK);
    for (const NumberRead read : ProfileNumberReads)
        EXPECT_EQ((component.get()->*read)(nullptr), E_POINTER);
    for (const TextRead read : ProfileTextReads)
        EXPECT_EQ((component.get()->*read)(nullptr), E_POINTER);
    EXPECT_EQ(component->get_ProfileCount(nullptr), E_POINTER);
}

} // namespace
} // namespace orv::wmaprofile_test
