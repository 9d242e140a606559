// A WMA object with a profile takes the profile's rate, channels, bit rate
// and sample size; whatever fails on the way leaves the fields as they are.
#include "format_under_test.h"
#include "orvcom/bstr_owner.h"
#include "outside/create.h"
#include "scripted_components.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace orv::byte_rate_test {
namespace {

using Calls = std::vector<std::string>;

struct Fields {
    LONG sampleRate;
    LONG channels;
    LONG bitRate;
    SHORT bitsPerSample;
    bool operator==(const Fields&) const = default;
};

Fields FieldsOf(const format::AudioFormat& format) {
    return {format.SampleRate(), format.Channels(), format.BitRate(), format.BitsPerSample()};
}

void ScriptProfile(LONG sampleRate, LONG channels, LONG bitRate, LONG bitsPerSample) {
    Profiles().everyNumber->sampleRate = sampleRate;
    Profiles().everyNumber->channels = channels;
    Profiles().everyNumber->bitRate = bitRate;
    Profiles().everyNumber->bitsPerSample = bitsPerSample;
}

class WmaDerivedValues : public ::testing::Test {
protected:
    // A WMA object without a profile yet: nothing has been derived.
    void SetUp() override {
        f.format.SetFormatType(ft_WMA);
        ScriptProfile(32000, 1, 64040, 8);
        before = FieldsOf(f.format);
        f.events.clear();
    }

    InstalledStandIns standIns;
    FormatUnderTest f;
    Fields before{};
};

TEST_F(WmaDerivedValues, TakesTheProfileValuesInOrder) {
    f.format.SetWMAProfile(5);
    EXPECT_EQ(FieldsOf(f.format), (Fields{32000, 1, 64, 8}));
    EXPECT_EQ(Profiles().calls,
              (Calls{"LoadProfileFile()", "SelectProfile(5)", "get_ProfileSampleRate",
                     "get_ProfileChannels", "get_ProfileBitRate", "get_ProfileBitsPerSample"}));
    EXPECT_EQ(Profiles().alive, 0);
    EXPECT_EQ(f.events, std::vector<VARIANT_BOOL>{VARIANT_TRUE});
}

TEST_F(WmaDerivedValues, LoadsTheProfileFileOfTheObject) {
    f.format.SetWMAPrxFile(u"/profiles/radio.prx");
    f.format.SetWMAProfile(2);
    ASSERT_FALSE(Profiles().calls.empty());
    EXPECT_EQ(Profiles().calls.front(), "LoadProfileFile(/profiles/radio.prx)");
}

TEST_F(WmaDerivedValues, BitRateToTheNearestKilobitHalfToEven) {
    const struct {
        LONG bitsPerSecond;
        LONG bitRate;
    } cases[] = {{64040, 64}, {128000, 128}, {64500, 64}, {65500, 66},
                 {6500, 6},   {499, 0},      {1500, 2},   {-1500, -2}};
    LONG profile = 1;
    for (const auto& c : cases) {
        Profiles().everyNumber->bitRate = c.bitsPerSecond;
        f.format.SetWMAProfile(profile++);
        EXPECT_EQ(f.format.BitRate(), c.bitRate) << c.bitsPerSecond;
    }
}

TEST_F(WmaDerivedValues, ProfileRateReplacesAWrittenRate) {
    f.format.SetWMAProfile(5);
    f.events.clear();
    f.format.SetSampleRate(8000);
    EXPECT_EQ(f.format.SampleRate(), 32000);
    EXPECT_EQ(f.events, std::vector<VARIANT_BOOL>{VARIANT_TRUE});
}

TEST_F(WmaDerivedValues, FailureBeforeTheReadsChangesNothing) {
    for (const char* failing : {"LoadProfileFile", "SelectProfile"}) {
        SCOPED_TRACE(failing);
        Profiles().failing = {failing};
        Profiles().calls.clear();
        EXPECT_EQ(StatusOf([&] { f.format.SetWMAProfile(f.format.WMAProfile() + 1); }), S_OK);
        EXPECT_EQ(FieldsOf(f.format), before);
        for (const std::string& call : Profiles().calls)
            EXPECT_EQ(call.rfind("get_Profile", 0), std::string::npos)
                << "read after failure: " << call;
        EXPECT_EQ(Profiles().alive, 0);
    }
}

TEST_F(WmaDerivedValues, FailingReadKeepsOnlyItsOwnField) {
    const Fields& b = before;
    const struct {
        const char* failing;
        Fields expected;
    } cases[] = {
        {"get_ProfileSampleRate", {b.sampleRate, 1, 64, 8}},
        {"get_ProfileChannels", {32000, b.channels, 64, 8}},
        {"get_ProfileBitRate", {32000, 1, b.bitRate, 8}},
        {"get_ProfileBitsPerSample", {32000, 1, 64, b.bitsPerSample}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        FormatUnderTest g;
        g.format.SetFormatType(ft_WMA);
        Profiles().failing = {c.failing};
        Profiles().calls.clear();
        g.format.SetWMAProfile(5);
        EXPECT_EQ(FieldsOf(g.format), c.expected);
        EXPECT_EQ(Profiles().calls.back(), "get_ProfileBitsPerSample")
            << "later reads still happen";
    }
}

TEST_F(WmaDerivedValues, SampleSizeThatDoesNotFit16BitsIsNotTaken) {
    for (LONG bits : {70000, -40000}) {
        Profiles().everyNumber->bitsPerSample = bits;
        f.format.SetWMAProfile(f.format.WMAProfile() + 1);
        EXPECT_EQ(f.format.BitsPerSample(), 16) << bits;
        EXPECT_EQ(f.format.BitRate(), 64) << "the other values are taken";
    }
    Profiles().everyNumber->bitsPerSample = -32768;
    f.format.SetWMAProfile(f.format.WMAProfile() + 1);
    EXPECT_EQ(f.format.BitsPerSample(), -32768);
}

TEST_F(WmaDerivedValues, NoProfileNoComponent) {
    for (LONG profile : {0, -1}) {
        Profiles().created = 0;
        f.format.SetWMAProfile(profile);
        f.format.SetSampleRate(f.format.SampleRate() + 1);
        EXPECT_EQ(Profiles().created, 0) << profile;
    }
}

TEST(WmaDerivedValuesWithoutComponent, ChangeNothingAndFailNothing) {
    InstalledStandIns withoutProfiles(true, false);
    FormatUnderTest f;
    f.format.SetFormatType(ft_WMA);
    const Fields before = FieldsOf(f.format);
    EXPECT_EQ(StatusOf([&] { f.format.SetWMAProfile(3); }), S_OK);
    EXPECT_EQ(f.format.WMAProfile(), 3);
    EXPECT_EQ(FieldsOf(f.format), before);
}

// The real profile component of the providers module.
class RealWmaProfiles : public ::testing::Test {
protected:
    void SetUp() override { testing::RegisterModule(testing::ProvidersPath()); }

    testing::RegistrySandbox sandbox;
};

TEST_F(RealWmaProfiles, BuiltInProfilesGiveTheirValues) {
    for (LONG profile = VOICE_6500bps; profile <= CD_TRANSPARENT_128Kbps_STEREO; ++profile) {
        SCOPED_TRACE(profile);
        const auto reference = outside::CreateWmaProfiles();
        ASSERT_EQ(reference->SelectProfile(profile), S_OK);
        LONG sampleRate = 0, channels = 0, bitRate = 0, bitsPerSample = 0;
        reference->get_ProfileSampleRate(&sampleRate);
        reference->get_ProfileChannels(&channels);
        reference->get_ProfileBitRate(&bitRate);
        reference->get_ProfileBitsPerSample(&bitsPerSample);

        FormatUnderTest f;
        f.format.SetFormatType(ft_WMA);
        f.format.SetWMAProfile(profile);
        EXPECT_EQ(f.format.SampleRate(), sampleRate);
        EXPECT_EQ(f.format.Channels(), channels);
        EXPECT_EQ(f.format.BitsPerSample(), bitsPerSample);
        EXPECT_LE(std::abs(f.format.BitRate() * 1000 - bitRate), 500) << "nearest kbit/s";
        EXPECT_EQ(f.format.BytesPerSecond().value(), bitRate / 8);
    }
}

TEST_F(RealWmaProfiles, TransparentCdProfile) {
    FormatUnderTest f;
    f.format.SetFormatType(ft_WMA);
    f.format.SetWMAProfile(CD_TRANSPARENT_128Kbps_STEREO);
    EXPECT_EQ(f.format.BitRate(), 128);
    EXPECT_EQ(f.format.Channels(), 2);
    EXPECT_EQ(f.format.BytesPerSecond().value(), 16000);
}

TEST_F(RealWmaProfiles, BadProfileFileOrMissingProfileChangesNothing) {
    const auto badFile = sandbox.folder() / "broken.prx";
    std::ofstream(badFile) << "this is not a profile file";
    FormatUnderTest f;
    f.format.SetFormatType(ft_WMA);
    const Fields before = FieldsOf(f.format);

    f.format.SetWMAPrxFile(badFile.u16string());
    ASSERT_EQ(f.format.WMAPrxFile(), badFile.u16string());
    EXPECT_EQ(StatusOf([&] { f.format.SetWMAProfile(1); }), S_OK);
    EXPECT_EQ(FieldsOf(f.format), before);

    f.format.SetWMAPrxFile(u"");
    EXPECT_EQ(StatusOf([&] { f.format.SetWMAProfile(100000); }), S_OK);
    EXPECT_EQ(FieldsOf(f.format), before);
}

} // namespace
} // namespace orv::byte_rate_test
