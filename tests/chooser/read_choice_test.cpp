// What OK hands the host: the controls of the chosen type read into a new
// format object, whatever the other types' controls hold.
#include "boundary_fixture.h"

#include <gtest/gtest.h>

namespace orv::testing {
namespace {

TEST_F(BoundaryTest, OkReadsOnlyTheControlsOfTheChosenType) {
    struct Case {
        const char* what;
        Script choose;
        FormatValues result;
    };
    const Case cases[] = {
        {"WAV defaults",
         [](forms::ScriptedUser& u) { u.Choose(u"cboAudioFormat", u"Windows WAV (WAV)"); },
         {ft_WAV, 44100, 2, 0, IMA_ADPCM, 0}},
        {"MP3 mono",
         [](forms::ScriptedUser& u) {
             u.Choose(u"cboAudioFormat", u"MPEG Layer 3 (MP3)");
             u.SwitchOn(u"optMP3Mono");
             u.Choose(u"cboMP3BitRate", u"56 kbps");
         },
         {ft_MP3, 44100, 1, 56, 0, 0}},
        {"Ogg at 96 kHz",
         [](forms::ScriptedUser& u) {
             u.Choose(u"cboAudioFormat", u"Ogg Vorbis (OGG)");
             u.Choose(u"cboOggSampleRate", u"96,000Hz");
         },
         {ft_OGG, 96000, 2, 350, 0, 0}},
        {"MP2 after visiting MP3",
         [](forms::ScriptedUser& u) {
             u.Choose(u"cboAudioFormat", u"MPEG Layer 3 (MP3)");
             u.Choose(u"cboMP3BitRate", u"8 kbps");
             u.Choose(u"cboAudioFormat", u"MPEG Layer 2 (MP2)");
         },
         {ft_MP2, 44100, 2, 320, 0, 0}},
        {"WMA profile",
         [](forms::ScriptedUser& u) {
             u.Choose(u"cboAudioFormat", u"Windows Media Audio (WMA)");
             u.Choose(u"cboWMAProfile", u"Speech");
         },
         {ft_WMA, 0, 0, 0, 0, 3}},
    };
    for (const auto& c : cases) {
        Install();
        Profiles().profiles = {{u"Audio for music", 44100, 2, u"m"},
                               {u"Video for web", 44100, 2, u"v"},
                               {u"speech", 8000, 1, u"s"}};
        auto format = NewFormat();
        const auto outcome = Show(*format, 0, FF_ALL, [&](forms::ScriptedUser& user) {
            c.choose(user);
            user.Click(u"cmdOK");
        });
        EXPECT_EQ(outcome.accepted, VARIANT_TRUE) << c.what;
        EXPECT_EQ(Get(*format), c.result) << c.what;
    }
}

TEST_F(BoundaryTest, ATypeWithNeitherChannelButtonOnGivesOneChannel) {
    auto format = NewFormat();
    Show(*format, 0, FF_ALL, [](forms::ScriptedUser& user) {
        user.Choose(u"cboAudioFormat", u"Ogg Vorbis (OGG)");
        OptionOf(user, u"optOggStereo").SetValue(false);
        user.Click(u"cmdOK");
    });
    EXPECT_EQ(Get(*format).channels, 1);
}

TEST_F(BoundaryTest, AnMp3ChoiceTakesTheProfileFilePathToo) {
    auto file = sandbox.folder() / "profiles.prx";
    std::ofstream(file) << "profiles";
    auto format = NewFormat();
    ASSERT_EQ(format->put_WMAPrxFile(com::Bstr(com::Utf8ToUtf16(file.string())).get()), S_OK);
    Show(*format, 0, FF_ALL, [](forms::ScriptedUser& user) {
        user.Choose(u"cboAudioFormat", u"MPEG Layer 3 (MP3)");
        user.Click(u"cmdOK");
    });
    com::Bstr path;
    ASSERT_EQ(format->get_WMAPrxFile(path.put()), S_OK);
    EXPECT_EQ(com::Utf16ToUtf8(path.view()), file.string());
    EXPECT_EQ(Profiles().calls.front(), "load " + file.string())
        << "the dialog lists the profiles of that file";
}

TEST_F(BoundaryTest, AnEmptyBitRateListFailsTheReadAndChangesNothing) {
    Codec().accepts = [](const BitRateQuestion&) {
        return false;
    };
    auto format = NewFormat();
    const auto outcome = Show(*format, 0, FF_ALL, [](forms::ScriptedUser& user) {
        user.Choose(u"cboAudioFormat", u"MPEG Layer 3 (MP3)");
        user.Click(u"cmdOK");
    });
    EXPECT_EQ(outcome.status, CTL_E_INVALIDPROPERTYARRAYINDEX);
    EXPECT_EQ(Get(*format).type, ft_WAV);
}

} // namespace
} // namespace orv::testing
