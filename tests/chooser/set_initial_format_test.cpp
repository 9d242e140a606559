// A host's format shown in the dialog: the type selected, its values in its
// controls, the option controls enabled or greyed by the flags, the steps
// noted; and read back unchanged when the user accepts at once.
#include "boundary_fixture.h"
#include "orvcom/com_error.h"

#include <gtest/gtest.h>

namespace orv::testing {
namespace {

struct Shown {
    const char16_t* type;
    std::vector<std::pair<const char16_t*, const char16_t*>> lists; // list, selected text
    const char16_t* stereoOn;                                       // null: none checked
};

TEST_F(BoundaryTest, EachTypeIsShownInItsControlsAndReadBackUnchanged) {
    struct Case {
        HostValues format;
        Shown shown;
    };
    const Case cases[] = {
        {{.formatType = ft_WAV,
          .sampleRate = 22050,
          .channels = 1,
          .bitRate = 0,
          .wavFormatTag = PCM,
          .wmaProfile = 0},
         {u"Windows WAV (WAV)",
          {{u"cboWavSampleRate", u"22,050Hz"}, {u"cboACMFormat", u"PCM (No Compression)"}},
          u"optWavMono"}},
        {{.formatType = ft_MP3,
          .sampleRate = 48000,
          .channels = 2,
          .bitRate = 192,
          .wavFormatTag = 0,
          .wmaProfile = 0},
         {u"MPEG Layer 3 (MP3)",
          {{u"cboMP3SampleRate", u"48,000Hz"}, {u"cboMP3BitRate", u"192 kbps"}},
          u"optMP3Stereo"}},
        {{.formatType = ft_OGG,
          .sampleRate = 11025,
          .channels = 1,
          .bitRate = 350,
          .wavFormatTag = 0,
          .wmaProfile = 0},
         {u"Ogg Vorbis (OGG)",
          {{u"cboOggSampleRate", u"11,025Hz"}, {u"cboOggBitRate", u"350 kbps"}},
          u"optOggMono"}},
        {{.formatType = ft_MP2,
          .sampleRate = 33075,
          .channels = 1,
          .bitRate = 32,
          .wavFormatTag = 0,
          .wmaProfile = 0},
         {u"MPEG Layer 2 (MP2)",
          {{u"cboMP2SampleRate", u"33,075Hz"}, {u"cboMp2BitRate", u"32 kbps"}},
          u"optMP2Mono"}},
        {{.formatType = ft_WMA,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 0,
          .wmaProfile = 2},
         {u"Windows Media Audio (WMA)", {{u"cboWMAProfile", u"Radio"}}, nullptr}},
    };
    for (const auto& c : cases) {
        Install();
        Profiles().profiles = {{u"Audio for CD", 44100, 2, u"cd quality"},
                               {u"Audio for radio", 22050, 2, u"radio quality"}};
        auto format = NewFormat();
        Set(*format, c.format);
        const auto before = ReadCarriedValues(*format);
        const auto outcome = Show(*format, FT_ALL, FF_ALL, [&](forms::ScriptedUser& user) {
            EXPECT_EQ(ListOf(user, u"cboAudioFormat").Text(), c.shown.type);
            for (const auto& [list, text] : c.shown.lists)
                EXPECT_EQ(ListOf(user, list).Text(), text) << com::Utf16ToUtf8(list);
            if (c.shown.stereoOn) {
                EXPECT_TRUE(OptionOf(user, c.shown.stereoOn).Value());
            }
            user.Click(u"cmdOK");
        });
        EXPECT_EQ(outcome.accepted, VARIANT_TRUE);
        EXPECT_EQ(ReadCarriedValues(*format), before);
    }
}

TEST_F(BoundaryTest, TheProfileDescriptionFollowsTheLoadedProfile) {
    Profiles().profiles = {{u"A", 44100, 2, u"first"}, {u"B", 22050, 2, u"second"}};
    auto format = NewFormat();
    Set(*format, {.formatType = ft_WMA,
                  .sampleRate = 0,
                  .channels = 0,
                  .bitRate = 0,
                  .wavFormatTag = 0,
                  .wmaProfile = 2});
    Show(*format, FT_ALL, FF_ALL, [](forms::ScriptedUser& user) {
        EXPECT_EQ(user.Shown().Get<forms::Label>(u"lblWMADescription").Caption(), u"second");
        user.PressEscape();
    });
}

TEST_F(BoundaryTest, ValuesTheListsDoNotHoldLeaveTheirDefaults) {
    Codec().accepts = [](const BitRateQuestion& q) {
        return q.bitRate <= 160;
    };
    auto format = NewFormat();
    Set(*format, {.formatType = ft_MP3,
                  .sampleRate = 32000,
                  .channels = 3,
                  .bitRate = 256,
                  .wavFormatTag = 0,
                  .wmaProfile = 0});
    Show(*format, FT_ALL, FF_ALL, [](forms::ScriptedUser& user) {
        EXPECT_EQ(ListOf(user, u"cboMP3SampleRate").Text(), u"44,100Hz");
        EXPECT_TRUE(OptionOf(user, u"optMP3Stereo").Value()) << "3 channels touch neither button";
        EXPECT_EQ(ListOf(user, u"cboMP3BitRate").Text(), u"160 kbps")
            << "the rebuild's choice stays when the bit rate is not offered";
        user.PressEscape();
    });
}

TEST_F(BoundaryTest, ATypeWithoutAListEntrySelectsTheFirstEntry) {
    struct Case {
        LONG type;
        LONG allowed;
        const char16_t* selected;
    };
    const Case cases[] = {
        {0, ft_WAV | ft_MP3, u"Windows WAV (WAV)"},
        {ft_WAV | 64, FT_ALL, u"None"},
        {FT_ALL, FT_ALL, u"None"},
    };
    for (const auto& c : cases) {
        auto format = NewFormat();
        ASSERT_EQ(format->put_FormatType(static_cast<enFormatType>(c.type)), S_OK);
        const auto outcome = Show(*format, c.allowed, FF_ALL, [&](forms::ScriptedUser& user) {
            EXPECT_EQ(ListOf(user, u"cboAudioFormat").Text(), c.selected) << c.type;
            user.PressEscape();
        });
        EXPECT_EQ(outcome.status, S_OK) << c.type;
    }
}

TEST_F(BoundaryTest, FlagsEnableAndColourTheSeventeenOptionControls) {
    struct Control {
        const char16_t* name;
        LONG flag;
    };
    const Control controls[] = {
        {u"cboWavSampleRate", FF_SAMPLERATESELECTION},
        {u"cboACMFormat", FF_WAVFORMATSELECTION},
        {u"optWavStereo", FF_CHANNELSELECTION},
        {u"optWavMono", FF_CHANNELSELECTION},
        {u"cboWMAProfile", FF_PROFILESELECTION},
        {u"cboMP2SampleRate", FF_SAMPLERATESELECTION},
        {u"cboMp2BitRate", FF_BITRATESELECTION},
        {u"optMP2Stereo", FF_CHANNELSELECTION},
        {u"optMP2Mono", FF_CHANNELSELECTION},
        {u"cboMP3SampleRate", FF_SAMPLERATESELECTION},
        {u"cboMP3BitRate", FF_BITRATESELECTION},
        {u"optMP3Stereo", FF_CHANNELSELECTION},
        {u"optMP3Mono", FF_CHANNELSELECTION},
        {u"cboOggSampleRate", FF_SAMPLERATESELECTION},
        {u"cboOggBitRate", FF_BITRATESELECTION},
        {u"optOggStereo", FF_CHANNELSELECTION},
        {u"optOggMono", FF_CHANNELSELECTION},
    };
    for (const LONG flags : {LONG{0}, LONG{32735}, LONG{FF_ALL}, LONG{-1}, LONG{2},
                             LONG{FF_CHANNELSELECTION | FF_PROFILESELECTION}}) {
        auto format = NewFormat();
        Show(*format, FT_ALL, flags, [&](forms::ScriptedUser& user) {
            for (const auto& c : controls) {
                const bool enabled = (flags & c.flag) != 0;
                const auto* control = user.Shown().FindControl(c.name);
                EXPECT_EQ(control->Enabled(), enabled) << com::Utf16ToUtf8(c.name) << " " << flags;
                if (const auto* list = dynamic_cast<const forms::ComboBox*>(control)) {
                    EXPECT_EQ(list->BackColor(), enabled ? 0x80000005u : 0x8000000Fu)
                        << com::Utf16ToUtf8(c.name) << " " << flags;
                }
            }
            for (const auto* other : {u"cboAudioFormat", u"cmdOK", u"cmdCancel"})
                EXPECT_TRUE(user.Shown().FindControl(other)->Enabled()) << flags;
            EXPECT_EQ(ListOf(user, u"cboAudioFormat").BackColor(), 0x80000005u);
            user.PressEscape();
        });
    }
}

TEST_F(BoundaryTest, DisabledControlsShowTheLoadedValuesAreReadButCannotBeChanged) {
    auto format = NewFormat();
    Set(*format, {.formatType = ft_MP3,
                  .sampleRate = 22050,
                  .channels = 1,
                  .bitRate = 64,
                  .wavFormatTag = 0,
                  .wmaProfile = 0});
    const auto outcome = Show(*format, FT_ALL, 32735, [](forms::ScriptedUser& user) {
        EXPECT_EQ(ListOf(user, u"cboMP3BitRate").Text(), u"64 kbps");
        EXPECT_THROW(user.Choose(u"cboMP3BitRate", u"128 kbps"), com::ComError);
        user.Choose(u"cboMP3SampleRate", u"48,000Hz");
        user.Click(u"cmdOK");
    });
    EXPECT_EQ(outcome.accepted, VARIANT_TRUE);
    EXPECT_EQ(ReadCarriedValues(*format), (HostValues{.formatType = ft_MP3,
                                                      .sampleRate = 48000,
                                                      .channels = 1,
                                                      .bitRate = 64,
                                                      .wavFormatTag = 0,
                                                      .wmaProfile = 0}));
}

TEST_F(BoundaryTest, TheStepsAreNotedAroundTheTypesValues) {
    struct Case {
        HostValues format;
        std::vector<std::string> steps;
    };
    const std::string find = "Find current format type";
    const Case cases[] = {
        {{.formatType = ft_WAV,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = 0,
          .wavFormatTag = PCM,
          .wmaProfile = 0},
         {find, "WAV", find}},
        {{.formatType = ft_MP3,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = 128,
          .wavFormatTag = 0,
          .wmaProfile = 0},
         {find, "MP3", find}},
        {{.formatType = ft_OGG,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = 128,
          .wavFormatTag = 0,
          .wmaProfile = 0},
         {find, "OGG", find}},
        {{.formatType = ft_WMA,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 0,
          .wmaProfile = 1},
         {find, "WMA", find}},
        {{.formatType = ft_MP2,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = 128,
          .wavFormatTag = 0,
          .wmaProfile = 0},
         {find, "MP2", find}},
        {{.formatType = FT_NONE,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 0,
          .wmaProfile = 0},
         {find, find}},
        {{.formatType = 0,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 0,
          .wmaProfile = 0},
         {find, find}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(trace);
        auto format = NewFormat();
        Set(*format, c.format);
        Show(*format, FT_ALL, FF_ALL, [](forms::ScriptedUser& user) { user.PressEscape(); });
        EXPECT_EQ(TracedSteps(), c.steps) << c.format;
    }
}

TEST_F(BoundaryTest, AFormatOfAnotherTypeIsNotLoadedAndNoStepNoted) {
    auto format = NewFormat();
    Set(*format, {.formatType = ft_MP3,
                  .sampleRate = 22050,
                  .channels = 1,
                  .bitRate = 64,
                  .wavFormatTag = 0,
                  .wmaProfile = 0});
    Show(*format, ft_WAV | ft_OGG, 0, [](forms::ScriptedUser& user) {
        EXPECT_EQ(ListOf(user, u"cboMP3SampleRate").Text(), u"44,100Hz");
        EXPECT_TRUE(user.Shown().FindControl(u"cboWavSampleRate")->Enabled())
            << "flags apply only when a format is loaded";
        user.PressEscape();
    });
    EXPECT_TRUE(TracedSteps().empty());
}

} // namespace
} // namespace orv::testing
