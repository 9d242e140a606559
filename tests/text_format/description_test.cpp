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
        {.type = ft_WAV,
         .sampleRate = 44100,
         .channels = 2,
         .tag = 1,
         .bitRate = 0,
         .american = "Windows WAV; 44,100Hz; Stereo; PCM",
         .german = "Windows WAV; 44.100Hz; Stereo; PCM"},
        {.type = ft_WAV,
         .sampleRate = 22050,
         .channels = 1,
         .tag = 17,
         .bitRate = 0,
         .american = "Windows WAV; 22,050Hz; Mono; IMA ADPCM",
         .german = "Windows WAV; 22.050Hz; Mono; IMA ADPCM"},
        {.type = ft_WAV,
         .sampleRate = 8000,
         .channels = 2,
         .tag = 85,
         .bitRate = 0,
         .american = "Windows WAV; 8,000Hz; Stereo; Unknown Format Tag (85)",
         .german = "Windows WAV; 8.000Hz; Stereo; Unknown Format Tag (85)"},
        {.type = ft_WAV,
         .sampleRate = 44100,
         .channels = 6,
         .tag = 1,
         .bitRate = 0,
         .american = "Windows WAV; 44,100Hz; ; PCM",
         .german = "Windows WAV; 44.100Hz; ; PCM"},
        {.type = ft_WAV,
         .sampleRate = 44100,
         .channels = 2,
         .tag = 2,
         .bitRate = 128,
         .american = "Windows WAV; 44,100Hz; Stereo; Unknown Format Tag (2)",
         .german = "Windows WAV; 44.100Hz; Stereo; Unknown Format Tag (2)"},
        {.type = ft_WAV,
         .sampleRate = 11025,
         .channels = 0,
         .tag = -1234,
         .bitRate = 0,
         .american = "Windows WAV; 11,025Hz; ; Unknown Format Tag (-1234)",
         .german = "Windows WAV; 11.025Hz; ; Unknown Format Tag (-1234)"},
        {.type = ft_MP3,
         .sampleRate = 44100,
         .channels = 2,
         .tag = 1,
         .bitRate = 128,
         .american = "mp3; 44,100Hz; Stereo; 128kbps",
         .german = "mp3; 44.100Hz; Stereo; 128kbps"},
        {.type = ft_MP3,
         .sampleRate = 44100,
         .channels = 2,
         .tag = 1,
         .bitRate = 0,
         .american = "mp3; 44,100Hz; Stereo; ",
         .german = "mp3; 44.100Hz; Stereo; "},
        {.type = ft_OGG,
         .sampleRate = 48000,
         .channels = 1,
         .tag = 1,
         .bitRate = 96,
         .american = "OGG Vorbis; 48,000Hz; Mono; 96kbps",
         .german = "OGG Vorbis; 48.000Hz; Mono; 96kbps"},
        {.type = ft_MP2,
         .sampleRate = 22050,
         .channels = 2,
         .tag = 1,
         .bitRate = 350,
         .american = "MPEG 2; 22,050Hz; Stereo; 350kbps",
         .german = "MPEG 2; 22.050Hz; Stereo; 350kbps"},
        {.type = ft_MP2,
         .sampleRate = 800,
         .channels = -1,
         .tag = 1,
         .bitRate = 1411,
         .american = "MPEG 2; 800Hz; ; 1411kbps",
         .german = "MPEG 2; 800Hz; ; 1411kbps"},
        {.type = ft_OGG,
         .sampleRate = -44100,
         .channels = 3,
         .tag = 1,
         .bitRate = -64,
         .american = "OGG Vorbis; -44,100Hz; ; -64kbps",
         .german = "OGG Vorbis; -44.100Hz; ; -64kbps"},
        {.type = FT_NONE,
         .sampleRate = 44100,
         .channels = 2,
         .tag = 1,
         .bitRate = 128,
         .american = "",
         .german = ""},
        {.type = 0,
         .sampleRate = 44100,
         .channels = 2,
         .tag = 1,
         .bitRate = 128,
         .american = "",
         .german = ""},
        {.type = FT_ALL,
         .sampleRate = 44100,
         .channels = 2,
         .tag = 1,
         .bitRate = 128,
         .american = "",
         .german = ""},
        {.type = ft_WAV | ft_MP3,
         .sampleRate = 44100,
         .channels = 2,
         .tag = 1,
         .bitRate = 128,
         .american = "",
         .german = ""},
        {.type = 64,
         .sampleRate = 44100,
         .channels = 2,
         .tag = 1,
         .bitRate = 128,
         .american = "",
         .german = ""},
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
