// The description line: the worked examples under two locales, the channel
// words and tag texts, and the WMA profile name asked of the profile component.
#include "format_fixture.h"
#include "orvcom/bstr_owner.h"
#include "outside/wma_profile_component.h"
#include "support/error_description.h"
#include "support/scripted_profiles.h"

namespace orv::testing {
namespace {

using DescriptionTest = FormatFixture;

struct Example {
    LONG type, sampleRate, channels, tag, bitRate;
    const char* american;
    const char* german;
};

// Stored in an order in which the writers of the later values cannot change
// the earlier ones.
void Store(const HostedFormat& format, const Example& e) {
    format.SetFormatType(e.type);
    format.SetSampleRate(e.sampleRate);
    format.SetChannels(e.channels);
    format.SetWAVFormatTag(e.tag);
    format.SetBitRate(e.bitRate);
}

TEST_F(DescriptionTest, FollowsTheWorkedExamplesInBothLocales) {
    const Example examples[] = {
        {ft_WAV, 44100, 2, 1, 0, "Windows WAV; 44,100Hz; Stereo; PCM",
         "Windows WAV; 44.100Hz; Stereo; PCM"},
        {ft_WAV, 22050, 1, 17, 0, "Windows WAV; 22,050Hz; Mono; IMA ADPCM",
         "Windows WAV; 22.050Hz; Mono; IMA ADPCM"},
        {ft_WAV, 8000, 2, 85, 0, "Windows WAV; 8,000Hz; Stereo; Unknown Format Tag (85)",
         "Windows WAV; 8.000Hz; Stereo; Unknown Format Tag (85)"},
        {ft_WAV, 44100, 6, 1, 0, "Windows WAV; 44,100Hz; ; PCM", "Windows WAV; 44.100Hz; ; PCM"},
        {ft_WAV, 44100, 2, 2, 128, "Windows WAV; 44,100Hz; Stereo; Unknown Format Tag (2)",
         "Windows WAV; 44.100Hz; Stereo; Unknown Format Tag (2)"},
        {ft_WAV, 11025, 0, -1234, 0, "Windows WAV; 11,025Hz; ; Unknown Format Tag (-1234)",
         "Windows WAV; 11.025Hz; ; Unknown Format Tag (-1234)"},
        {ft_MP3, 44100, 2, 1, 128, "mp3; 44,100Hz; Stereo; 128kbps",
         "mp3; 44.100Hz; Stereo; 128kbps"},
        {ft_MP3, 44100, 2, 1, 0, "mp3; 44,100Hz; Stereo; ", "mp3; 44.100Hz; Stereo; "},
        {ft_OGG, 48000, 1, 1, 96, "OGG Vorbis; 48,000Hz; Mono; 96kbps",
         "OGG Vorbis; 48.000Hz; Mono; 96kbps"},
        {ft_MP2, 22050, 2, 1, 350, "MPEG 2; 22,050Hz; Stereo; 350kbps",
         "MPEG 2; 22.050Hz; Stereo; 350kbps"},
        {ft_MP2, 800, -1, 1, 1411, "MPEG 2; 800Hz; ; 1411kbps", "MPEG 2; 800Hz; ; 1411kbps"},
        {ft_OGG, -44100, 3, 1, -64, "OGG Vorbis; -44,100Hz; ; -64kbps",
         "OGG Vorbis; -44.100Hz; ; -64kbps"},
        {FT_NONE, 44100, 2, 1, 128, "", ""},
        {0, 44100, 2, 1, 128, "", ""},
        {FT_ALL, 44100, 2, 1, 128, "", ""},
        {ft_WAV | ft_MP3, 44100, 2, 1, 128, "", ""},
        {64, 44100, 2, 1, 128, "", ""},
    };
    for (const auto& e : examples) {
        Store(format, e);
        {
            NumericLocale american("en_US.UTF-8");
            EXPECT_EQ(Utf8(format.Description()), e.american);
        }
        NumericLocale german("de_DE.UTF-8");
        EXPECT_EQ(Utf8(format.Description()), e.german);
    }
}

TEST_F(DescriptionTest, ReadingChangesNothingAndRaisesNothing) {
    format.SetFormatType(ft_MP3);
    format.events().clear();
    const auto before = format.Serialisation();
    format.Description();
    EXPECT_EQ(format.Serialisation(), before);
    EXPECT_TRUE(format.events().empty());
}

TEST_F(DescriptionTest, WmaNamesTheProfileThatTheComponentGives) {
    format.SetSerialisation(u"FormatType=WMA WMAProfile=21");
    ResetProfiles();
    NumericLocale american("en_US.UTF-8");
    EXPECT_EQ(Utf8(format.Description()), "Windows Media Audio; Profile 21");
    EXPECT_EQ(Profiles().calls, (std::vector<std::string>{"SelectProfile(21)", "get_ProfileName"}));
    EXPECT_EQ(Profiles().alive, 0);
}

TEST_F(DescriptionTest, WmaLoadsTheProfileFileFirstWhenThereIsOne) {
    format.SetSerialisation(u"FormatType=WMA WMAProfile=0 WMAPrxFile=\"/profiles/my set.prx\"");
    ResetProfiles();
    EXPECT_EQ(Utf8(format.Description()), "Windows Media Audio; Profile 0 of /profiles/my set.prx");
    EXPECT_EQ(Profiles().calls, (std::vector<std::string>{"LoadProfileFile(/profiles/my set.prx)",
                                                          "SelectProfile(0)", "get_ProfileName"}));
}

TEST_F(DescriptionTest, AFailingProfileComponentFailsTheWholeRead) {
    format.SetSerialisation(u"FormatType=WMA WMAProfile=3 WMAPrxFile=/p.prx");
    for (const char* failing : {"LoadProfileFile", "SelectProfile", "get_ProfileName"}) {
        ResetProfiles();
        Profiles().failing = {failing};
        com::Bstr description;
        EXPECT_EQ(format->get_description(description.put()), Profiles().failure) << failing;
        EXPECT_EQ(LastErrorDescription(), std::string("scripted failure of ") + failing);
        EXPECT_EQ(Profiles().alive, 0) << failing;
    }
}

TEST_F(DescriptionTest, AFailureTheComponentLeavesUndescribedComesWithItsStatusText) {
    format.SetSerialisation(u"FormatType=WMA WMAProfile=3");
    ResetProfiles();
    Profiles().failing = {"SelectProfile"};
    Profiles().failure = E_INVALIDARG;
    Profiles().describesFailures = false;
    com::Bstr description;
    EXPECT_EQ(format->get_description(description.put()), E_INVALIDARG);
    EXPECT_EQ(LastErrorDescription(), "The parameter is incorrect");
}

TEST_F(DescriptionTest, WmaWithoutTheProfileComponentFailsAsNotCreatable) {
    format.SetSerialisation(u"FormatType=WMA WMAProfile=3");
    Uninstall(ProgID_WmaProfileComponent);
    com::Bstr description;
    EXPECT_EQ(format->get_description(description.put()), CTL_E_CANTCREATEOBJECT);
}

} // namespace
} // namespace orv::testing
