// What OK hands the host: the controls of the chosen type read into a new
// format object, whatever the other types' controls hold.
#include "boundary_fixture.h"
#include "orvcom/com_error.h"

#include <gtest/gtest.h>

namespace orv::testing {
namespace {

TEST_F(BoundaryTest, OkReadsOnlyTheControlsOfTheChosenType) {
    struct Case {
        const char* what;
        Script choose;
        HostValues result;
    };
    const Case cases[] = {
        {"WAV defaults",
         [](forms::ScriptedUser& u) { u.Choose(u"cboAudioFormat", u"Windows WAV (WAV)"); },
         {.formatType = ft_WAV,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = 0,
          .wavFormatTag = IMA_ADPCM,
          .wmaProfile = 0}},
        {"MP3 mono",
         [](forms::ScriptedUser& u) {
             u.Choose(u"cboAudioFormat", u"MPEG Layer 3 (MP3)");
             u.SwitchOn(u"optMP3Mono");
             u.Choose(u"cboMP3BitRate", u"56 kbps");
         },
         {.formatType = ft_MP3,
          .sampleRate = 44100,
          .channels = 1,
          .bitRate = 56,
          .wavFormatTag = 0,
          .wmaProfile = 0}},
        {"Ogg at 96 kHz",
         [](forms::ScriptedUser& u) {
             u.Choose(u"cboAudioFormat", u"Ogg Vorbis (OGG)");
             u.Choose(u"cboOggSampleRate", u"96,000Hz");
         },
         {.formatType = ft_OGG,
          .sampleRate = 96000,
          .channels = 2,
          .bitRate = 350,
          .wavFormatTag = 0,
          .wmaProfile = 0}},
        {"MP2 after visiting MP3",
         [](forms::ScriptedUser& u) {
             u.Choose(u"cboAudioFormat", u"MPEG Layer 3 (MP3)");
             u.Choose(u"cboMP3BitRate", u"8 kbps");
             u.Choose(u"cboAudioFormat", u"MPEG Layer 2 (MP2)");
         },
         {.formatType = ft_MP2,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = 320,
          .wavFormatTag = 0,
          .wmaProfile = 0}},
        {"WMA profile",
         [](forms::ScriptedUser& u) {
             u.Choose(u"cboAudioFormat", u"Windows Media Audio (WMA)");
             u.Choose(u"cboWMAProfile", u"Speech");
         },
         {.formatType = ft_WMA,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 0,
          .wmaProfile = 3}},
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
        EXPECT_EQ(ReadCarriedValues(*format), c.result) << c.what;
    }
}

TEST_F(BoundaryTest, ATypeWithNeitherChannelButtonOnGivesOneChannel) {
    auto format = NewFormat();
    Show(*format, 0, FF_ALL, [](forms::ScriptedUser& user) {
        user.Choose(u"cboAudioFormat", u"Ogg Vorbis (OGG)");
        OptionOf(user, u"optOggStereo").SetValue(false);
        user.Click(u"cmdOK");
    });
    EXPECT_EQ(ReadCarriedValues(*format).channels, 1);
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
    EXPECT_EQ(Profiles().calls.front(), "LoadProfileFile(" + file.string() + ")")
        << "the dialog lists the profiles of that file";
}

// Code that presses OK on a type without bit rates still meets the empty
// list's error, and the host's object stays as it was.
TEST_F(BoundaryTest, AnEmptyBitRateListFailsTheReadAndChangesNothing) {
    Codec().accepts = [](const BitRateQuestion&) {
        return false;
    };
    auto format = NewFormat();
    const auto outcome = Show(*format, 0, FF_ALL, [](forms::ScriptedUser& user) {
        user.Choose(u"cboAudioFormat", u"MPEG Layer 3 (MP3)");
        user.Shown().Get<forms::CommandButton>(u"cmdOK").Press();
    });
    EXPECT_EQ(outcome.status, CTL_E_INVALIDPROPERTYARRAYINDEX);
    EXPECT_EQ(ReadCarriedValues(*format).formatType, ft_WAV);
}

// A person cannot take a type whose bit-rate list is empty: OK is greyed,
// Enter does nothing, and the dialog says why, until another sample rate or
// type offers a bit rate again.
TEST_F(BoundaryTest, WithoutABitRateOnlyAnotherSampleRateOrCancelEndsTheChoice) {
    struct Case {
        const char* what;
        const char16_t* type;
        const char16_t* sampleRates;
        Script recover;
        VARIANT_BOOL accepted;
        HostValues result;
    };
    const auto pickRate = [](const char16_t* list, const char16_t* rate) {
        return [list, rate](forms::ScriptedUser& u) {
            u.Choose(list, rate);
            u.Click(u"cmdOK");
        };
    };
    const Case cases[] = {
        {.what = "MP3, another rate",
         .type = u"MPEG Layer 3 (MP3)",
         .sampleRates = u"cboMP3SampleRate",
         .recover = pickRate(u"cboMP3SampleRate", u"22,050Hz"),
         .accepted = VARIANT_TRUE,
         .result = {.formatType = ft_MP3,
                    .sampleRate = 22050,
                    .channels = 2,
                    .bitRate = 320,
                    .wavFormatTag = 0,
                    .wmaProfile = 0}},
        {.what = "MP2, another rate",
         .type = u"MPEG Layer 2 (MP2)",
         .sampleRates = u"cboMP2SampleRate",
         .recover = pickRate(u"cboMP2SampleRate", u"48,000Hz"),
         .accepted = VARIANT_TRUE,
         .result = {.formatType = ft_MP2,
                    .sampleRate = 48000,
                    .channels = 2,
                    .bitRate = 320,
                    .wavFormatTag = 0,
                    .wmaProfile = 0}},
        {.what = "Ogg, another type",
         .type = u"Ogg Vorbis (OGG)",
         .sampleRates = u"cboOggSampleRate",
         .recover =
             [](forms::ScriptedUser& u) {
                 u.Choose(u"cboAudioFormat", u"Windows WAV (WAV)");
                 u.PressEnter();
             },
         .accepted = VARIANT_TRUE,
         .result = {.formatType = ft_WAV,
                    .sampleRate = 44100,
                    .channels = 2,
                    .bitRate = 0,
                    .wavFormatTag = IMA_ADPCM,
                    .wmaProfile = 0}},
        {.what = "Ogg, cancelled",
         .type = u"Ogg Vorbis (OGG)",
         .sampleRates = u"cboOggSampleRate",
         .recover = [](forms::ScriptedUser& u) { u.PressEscape(); },
         .accepted = VARIANT_FALSE,
         .result = {.formatType = ft_WAV,
                    .sampleRate = 44100,
                    .channels = 2,
                    .bitRate = 0,
                    .wavFormatTag = PCM,
                    .wmaProfile = 0}},
    };
    for (const auto& c : cases) {
        Install();
        Codec().accepts = [](const BitRateQuestion& q) {
            return q.sampleRate != 96000;
        };
        auto format = NewFormat();
        Set(*format, {.formatType = ft_WAV,
                      .sampleRate = 44100,
                      .channels = 2,
                      .bitRate = 0,
                      .wavFormatTag = PCM,
                      .wmaProfile = 0});
        std::vector<std::u16string> notes;
        const auto outcome = Show(*format, 0, FF_ALL, [&](forms::ScriptedUser& user) {
            const auto& note = user.Shown().Get<forms::Label>(u"lblNoBitRate");
            const auto& ok = user.Shown().Get<forms::CommandButton>(u"cmdOK");
            user.Choose(u"cboAudioFormat", c.type);
            EXPECT_TRUE(ok.AcceptsInput()) << c.what;
            EXPECT_FALSE(note.IsShown()) << c.what;
            user.Choose(c.sampleRates, u"96,000Hz");
            EXPECT_FALSE(ok.AcceptsInput()) << c.what;
            EXPECT_TRUE(note.IsShown()) << c.what;
            notes.push_back(note.Caption());
            try {
                user.Click(u"cmdOK");
                ADD_FAILURE() << c.what << ": a greyed OK took the click";
            } catch (const com::ComError& error) {
                EXPECT_EQ(error.status(), E_ACCESSDENIED) << c.what;
            }
            user.PressEnter();
            EXPECT_TRUE(user.Shown().Visible()) << c.what << ": Enter took the empty choice";
            c.recover(user);
            EXPECT_FALSE(note.IsShown()) << c.what;
        });
        EXPECT_EQ(outcome.status, S_OK) << c.what;
        EXPECT_EQ(outcome.accepted, c.accepted) << c.what;
        EXPECT_EQ(ReadCarriedValues(*format), c.result) << c.what;
        EXPECT_EQ(notes, std::vector<std::u16string>{u"No bit rate at this sample rate"}) << c.what;
    }
}

} // namespace
} // namespace orv::testing
