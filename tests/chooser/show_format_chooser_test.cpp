// ShowFormatChooser end to end: what the host's object holds after OK,
// Cancel, Escape or closing the window, with the allowed types and flags
// a host passes, and across successive calls.
#include "boundary_fixture.h"
#include "orvcom/variant_owner.h"
#include "orvforms/global.h"

#include <gtest/gtest.h>

namespace orv::testing {
namespace {

const HostValues Wav44{.formatType = ft_WAV,
                       .sampleRate = 44100,
                       .channels = 2,
                       .bitRate = 0,
                       .wavFormatTag = PCM,
                       .wmaProfile = 0};

TEST_F(BoundaryTest, OkMergesTheChoiceAndReturnsTrue) {
    auto format = NewFormat();
    const auto outcome = Show(*format, -5, FF_ALL, [](forms::ScriptedUser& user) {
        user.Choose(u"cboAudioFormat", u"Windows WAV (WAV)");
        user.Choose(u"cboWavSampleRate", u"22,050Hz");
        user.SwitchOn(u"optWavMono");
        user.Choose(u"cboACMFormat", u"IMA ADPCM (4:1 Compressed)");
        user.Click(u"cmdOK");
    });
    EXPECT_EQ(outcome.status, S_OK);
    EXPECT_EQ(outcome.accepted, VARIANT_TRUE);
    EXPECT_EQ(outcome.shows, 1);
    EXPECT_EQ(ReadCarriedValues(*format), (HostValues{.formatType = ft_WAV,
                                                      .sampleRate = 22050,
                                                      .channels = 1,
                                                      .bitRate = 0,
                                                      .wavFormatTag = IMA_ADPCM,
                                                      .wmaProfile = 0}));
    EXPECT_EQ(EditedOf(*format), VARIANT_TRUE);
}

TEST_F(BoundaryTest, EveryWayOfCancellingLeavesTheObjectAsItWas) {
    struct Case {
        const char* what;
        Script cancel;
    };
    const Case cases[] = {
        {"the Cancel button",
         [](forms::ScriptedUser& user) {
             user.Click(u"cmdCancel");
         }},
        {"Escape",
         [](forms::ScriptedUser& user) {
             user.PressEscape();
         }},
        {"the title-bar close control",
         [](forms::ScriptedUser& user) {
             user.CloseWindow();
         }},
    };
    for (const auto& c : cases) {
        auto format = NewFormat();
        Set(*format, {.formatType = ft_MP3,
                      .sampleRate = 44100,
                      .channels = 2,
                      .bitRate = 128,
                      .wavFormatTag = 0,
                      .wmaProfile = 0});
        ASSERT_EQ(format->put_Edited(VARIANT_FALSE), S_OK);
        const auto outcome = Show(*format, 0, FF_ALL, [&](forms::ScriptedUser& user) {
            user.Choose(u"cboAudioFormat", u"Windows WAV (WAV)");
            user.Choose(u"cboWavSampleRate", u"8,000Hz");
            c.cancel(user);
        });
        EXPECT_EQ(outcome.status, S_OK) << c.what;
        EXPECT_EQ(outcome.accepted, VARIANT_FALSE) << c.what;
        EXPECT_EQ(ReadCarriedValues(*format), (HostValues{.formatType = ft_MP3,
                                                          .sampleRate = 44100,
                                                          .channels = 2,
                                                          .bitRate = 128,
                                                          .wavFormatTag = 0,
                                                          .wmaProfile = 0}))
            << c.what;
        EXPECT_EQ(EditedOf(*format), VARIANT_FALSE) << c.what;
    }
}

TEST_F(BoundaryTest, EnterAcceptsLikeOk) {
    auto format = NewFormat();
    const auto outcome = Show(*format, ft_OGG, FF_ALL, [](forms::ScriptedUser& user) {
        user.Choose(u"cboOggBitRate", u"96 kbps");
        user.PressEnter();
    });
    EXPECT_EQ(outcome.accepted, VARIANT_TRUE);
    EXPECT_EQ(ReadCarriedValues(*format), (HostValues{.formatType = ft_OGG,
                                                      .sampleRate = 44100,
                                                      .channels = 2,
                                                      .bitRate = 96,
                                                      .wavFormatTag = 0,
                                                      .wmaProfile = 0}));
}

TEST_F(BoundaryTest, DefaultArgumentsOfferEveryTypeButMp3AndLockNothing) {
    auto format = NewFormat();
    Set(*format, {.formatType = ft_MP3,
                  .sampleRate = 22050,
                  .channels = 1,
                  .bitRate = 64,
                  .wavFormatTag = 0,
                  .wmaProfile = 0});
    auto presenter = std::make_shared<forms::ScriptedPresenter>([](forms::ScriptedUser& user) {
        const auto& types = ListOf(user, u"cboAudioFormat");
        EXPECT_EQ(types.ListCount(), 5);
        EXPECT_EQ(types.Text(), u"None") << "the MP3 object is not shown";
        for (const auto& control : user.Shown().Controls())
            EXPECT_TRUE(control->Enabled()) << com::Utf16ToUtf8(control->DisplayName());
        user.Choose(u"cboAudioFormat", u"Ogg Vorbis (OGG)");
        user.Click(u"cmdOK");
    });
    forms::ScopedPresenter installed(presenter);
    // Through dispatch with both optional arguments left out.
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO error{};
    ASSERT_EQ(format->Invoke(DISPID_CAudioFormat_ShowFormatChooser, IID_NULL, 0, DISPATCH_METHOD,
                             &none, &result, &error, nullptr),
              S_OK);
    EXPECT_EQ(result.vt, VT_BOOL);
    EXPECT_EQ(result.boolVal, VARIANT_TRUE);
    EXPECT_EQ(presenter->Shows(), 1);
    EXPECT_EQ(ReadCarriedValues(*format).formatType, ft_OGG);
}

TEST_F(BoundaryTest, ThroughDispatchBothArgumentsReachTheDialogInTheirOrder) {
    auto format = NewFormat();
    Set(*format, {.formatType = ft_OGG,
                  .sampleRate = 44100,
                  .channels = 2,
                  .bitRate = 128,
                  .wavFormatTag = 0,
                  .wmaProfile = 0});
    auto presenter = std::make_shared<forms::ScriptedPresenter>([](forms::ScriptedUser& user) {
        const auto& types = ListOf(user, u"cboAudioFormat");
        ASSERT_EQ(types.ListCount(), 2) << "AllowedFormatTypes offers WAV and Ogg only";
        EXPECT_EQ(types.List(0), u"Windows WAV (WAV)");
        EXPECT_EQ(types.List(1), u"Ogg Vorbis (OGG)");
        EXPECT_EQ(types.Text(), u"Ogg Vorbis (OGG)");
        EXPECT_TRUE(user.Shown().FindControl(u"cboOggSampleRate")->Enabled());
        EXPECT_TRUE(user.Shown().FindControl(u"cboOggBitRate")->Enabled());
        EXPECT_FALSE(user.Shown().FindControl(u"optOggMono")->Enabled())
            << "Flags leave out the channel selection";
        EXPECT_FALSE(user.Shown().FindControl(u"cboACMFormat")->Enabled());
        user.Choose(u"cboOggBitRate", u"96 kbps");
        user.Click(u"cmdOK");
    });
    forms::ScopedPresenter installed(presenter);
    // Arguments travel last first: rgvarg[1] is AllowedFormatTypes, rgvarg[0] Flags.
    VARIANT args[2];
    args[0].vt = VT_I4;
    args[0].lVal = FF_SAMPLERATESELECTION | FF_BITRATESELECTION;
    args[1].vt = VT_I4;
    args[1].lVal = ft_WAV | ft_OGG;
    DISPPARAMS both{args, nullptr, 2, 0};
    com::Variant result;
    EXCEPINFO error{};
    UINT badArgument = 7;
    ASSERT_EQ(format->Invoke(DISPID_CAudioFormat_ShowFormatChooser, IID_NULL, 0, DISPATCH_METHOD,
                             &both, result.put(), &error, &badArgument),
              S_OK);
    EXPECT_EQ(result.get().vt, VT_BOOL);
    EXPECT_EQ(result.get().boolVal, VARIANT_TRUE);
    EXPECT_EQ(presenter->Shows(), 1);
    EXPECT_EQ(ReadCarriedValues(*format), (HostValues{.formatType = ft_OGG,
                                                      .sampleRate = 44100,
                                                      .channels = 2,
                                                      .bitRate = 96,
                                                      .wavFormatTag = 0,
                                                      .wmaProfile = 0}));
}

TEST_F(BoundaryTest, OkOnNoneOrAnEmptyProfileListMergesNothing) {
    struct Case {
        const char* what;
        Script choose;
    };
    const Case cases[] = {
        {"None",
         [](forms::ScriptedUser& user) {
             user.Choose(u"cboAudioFormat", u"None");
         }},
        {"WMA without profiles",
         [](forms::ScriptedUser& user) {
             user.Choose(u"cboAudioFormat", u"Windows Media Audio (WMA)");
         }},
    };
    for (const auto& c : cases) {
        auto format = NewFormat();
        ASSERT_EQ(format->put_Edited(VARIANT_FALSE), S_OK);
        const auto outcome = Show(*format, 0, FF_ALL, [&](forms::ScriptedUser& user) {
            c.choose(user);
            user.Click(u"cmdOK");
        });
        EXPECT_EQ(outcome.accepted, VARIANT_TRUE) << c.what;
        EXPECT_EQ(ReadCarriedValues(*format).formatType, 0)
            << c.what << ": a merge of nothing gives type 0";
        EXPECT_EQ(EditedOf(*format), VARIANT_TRUE) << c.what;
    }
}

TEST_F(BoundaryTest, AllowedTypesDecideTheListAndWhetherTheFormatIsShown) {
    struct Case {
        LONG allowed;
        HostValues format;
        std::u16string selected;
        SHORT entries;
    };
    const Case cases[] = {
        {0, Wav44, u"None", 6},
        {-1, Wav44, u"Windows WAV (WAV)", 6},
        {0,
         {.formatType = 0,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 0,
          .wmaProfile = 0},
         u"None",
         6},
        {ft_MP3, Wav44, u"MPEG Layer 3 (MP3)", 1},
        {ft_MP3,
         {.formatType = 0,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 0,
          .wmaProfile = 0},
         u"MPEG Layer 3 (MP3)",
         1},
        {ft_WAV | ft_MP3,
         {.formatType = ft_MP3,
          .sampleRate = 44100,
          .channels = 2,
          .bitRate = 128,
          .wavFormatTag = 0,
          .wmaProfile = 0},
         u"MPEG Layer 3 (MP3)",
         2},
        {-5,
         {.formatType = FT_NONE,
          .sampleRate = 0,
          .channels = 0,
          .bitRate = 0,
          .wavFormatTag = 0,
          .wmaProfile = 0},
         u"None",
         5},
    };
    for (const auto& c : cases) {
        auto format = NewFormat();
        Set(*format, c.format);
        const auto outcome = Show(*format, c.allowed, FF_ALL, [&](forms::ScriptedUser& user) {
            EXPECT_EQ(ListOf(user, u"cboAudioFormat").Text(), c.selected) << c.allowed;
            EXPECT_EQ(ListOf(user, u"cboAudioFormat").ListCount(), c.entries) << c.allowed;
            user.PressEscape();
        });
        EXPECT_EQ(outcome.status, S_OK) << c.allowed;
    }
}

TEST_F(BoundaryTest, AMaskWithoutTypesFailsBeforeAnyDialogShowsAndRestoresThePointer) {
    auto format = NewFormat();
    const auto outcome = Show(*format, 64, FF_ALL, [](forms::ScriptedUser&) {});
    EXPECT_EQ(outcome.status, CTL_E_INVALIDPROPERTYVALUE);
    EXPECT_EQ(outcome.accepted, VARIANT_FALSE);
    EXPECT_EQ(outcome.shows, 0);
    EXPECT_EQ(forms::Global::OfThread().Screen().Pointer(), forms::MousePointer::Default);
    EXPECT_EQ(ReadCarriedValues(*format), Wav44);
}

TEST_F(BoundaryTest, TheWaitPointerIsOffWhileTheUserChooses) {
    auto format = NewFormat();
    Show(*format, -5, FF_ALL, [](forms::ScriptedUser& user) {
        EXPECT_EQ(forms::Global::OfThread().Screen().Pointer(), forms::MousePointer::Default);
        user.PressEscape();
    });
}

TEST_F(BoundaryTest, TheSecondCallShowsWhatTheFirstMergedInAFreshDialog) {
    auto format = NewFormat();
    Show(*format, 0, FF_ALL, [](forms::ScriptedUser& user) {
        user.Choose(u"cboAudioFormat", u"MPEG Layer 2 (MP2)");
        user.Choose(u"cboMP2SampleRate", u"48,000Hz");
        user.SwitchOn(u"optMP2Mono");
        user.Choose(u"cboMp2BitRate", u"112 kbps");
        user.Click(u"cmdOK");
    });
    Show(*format, FT_ALL, FF_ALL, [&](forms::ScriptedUser& user) {
        EXPECT_EQ(ListOf(user, u"cboAudioFormat").Text(), u"MPEG Layer 2 (MP2)");
        EXPECT_EQ(ListOf(user, u"cboMP2SampleRate").Text(), u"48,000Hz");
        EXPECT_TRUE(OptionOf(user, u"optMP2Mono").Value());
        EXPECT_EQ(ListOf(user, u"cboMp2BitRate").Text(), u"112 kbps");
        EXPECT_EQ(ListOf(user, u"cboMp2BitRate").ListCount(), 17) << "lists filled afresh";
        user.Click(u"cmdOK");
    });
    EXPECT_EQ(ReadCarriedValues(*format), (HostValues{.formatType = ft_MP2,
                                                      .sampleRate = 48000,
                                                      .channels = 1,
                                                      .bitRate = 112,
                                                      .wavFormatTag = 0,
                                                      .wmaProfile = 0}));
}

TEST_F(BoundaryTest, NoPresenterMeansAClearFailureNotAHang) {
    auto format = NewFormat();
    forms::ScopedPresenter none(nullptr);
    VARIANT_BOOL accepted = 7;
    EXPECT_EQ(format->ShowFormatChooser(static_cast<enFormatType>(-5), FF_ALL, &accepted), E_FAIL);
    EXPECT_EQ(accepted, VARIANT_FALSE);
    IErrorInfo* info = nullptr;
    ASSERT_EQ(GetErrorInfo(0, &info), S_OK);
    auto owned = com::ComPtr<IErrorInfo>::attach(info);
    com::Bstr description;
    owned->GetDescription(description.put());
    EXPECT_NE(description.view().find(u"no presenter"), std::u16string_view::npos)
        << com::Utf16ToUtf8(description.view());
}

TEST_F(BoundaryTest, TheRealEncodersAndBuiltInProfilesFillTheLists) {
    Install({.codec = false, .profiles = false});
    RegisterModule(ProvidersPath());
    auto format = NewFormat();
    const auto outcome = Show(*format, 0, FF_ALL, [](forms::ScriptedUser& user) {
        const auto& mp3 = ListOf(user, u"cboMP3BitRate");
        EXPECT_GT(mp3.ListCount(), 0);
        EXPECT_LT(mp3.ListCount(), 18) << "MPEG never offers 350 kbps";
        EXPECT_GE(mp3.ListIndex(), 0);
        EXPECT_GT(ListOf(user, u"cboOggBitRate").ListCount(), 0);
        EXPECT_GT(ListOf(user, u"cboMp2BitRate").ListCount(), 0);
        const auto& profiles = ListOf(user, u"cboWMAProfile");
        EXPECT_GT(profiles.ListCount(), 0);
        EXPECT_GE(profiles.ListIndex(), 0);
        EXPECT_NE(user.Shown().Get<forms::Label>(u"lblWMADescription").Caption(), u" ");
        user.Choose(u"cboAudioFormat", u"MPEG Layer 3 (MP3)");
        user.Choose(u"cboMP3BitRate", u"128 kbps");
        user.Click(u"cmdOK");
    });
    EXPECT_EQ(outcome.accepted, VARIANT_TRUE);
    EXPECT_EQ(ReadCarriedValues(*format), (HostValues{.formatType = ft_MP3,
                                                      .sampleRate = 44100,
                                                      .channels = 2,
                                                      .bitRate = 128,
                                                      .wavFormatTag = 0,
                                                      .wmaProfile = 0}));
}

} // namespace
} // namespace orv::testing
