// The dialog as the library carries it: controls, kinds, stored captions,
// containment, button roles, geometry inside the window, the icon and the
// string table.
#include "chooser/frm_choose_audio_format.h"
#include "dialog_fixture.h"

#include <cstring>
#include <gtest/gtest.h>

namespace orv::testing {
namespace {

class StoredDialogTest : public DialogTest {
protected:
    void SetUp() override {
        Install();
        dialog = std::make_unique<chooser::frmChooseAudioFormat>(NoFormatFactory);
    }
    forms::Form& Window() { return dialog->Window(); }
};

TEST_F(StoredDialogTest, TheWindowIsAFixedCentredDialogWithoutTaskBarButton) {
    EXPECT_EQ(Window().Name(), u"frmChooseAudioFormat");
    EXPECT_EQ(Window().Caption(), u"Choose Audio Format");
    EXPECT_EQ(Window().Border(), forms::BorderStyle::FixedDialog);
    EXPECT_EQ(Window().Start(), forms::StartUpPosition::CentreOwner);
    EXPECT_FALSE(Window().ShowInTaskbar());
    EXPECT_NEAR(Window().ClientWidth(), 4965, 100);
    EXPECT_NEAR(Window().ClientHeight(), 2775, 100);
    EXPECT_EQ(Window().DefaultButton(), &Control<forms::CommandButton>(u"cmdOK"));
    EXPECT_EQ(Window().CancelButton(), &Control<forms::CommandButton>(u"cmdCancel"));
    EXPECT_EQ(Control<forms::TabControl>(u"tbsFormatOptions").Tabs(), 1);
    EXPECT_EQ(Control<forms::TabControl>(u"tbsFormatOptions").TabCaption(0), u"PCM and ADPCM");
}

TEST_F(StoredDialogTest, ControlsHaveTheirKindsCaptionsAndContainers) {
    struct Expected {
        const char16_t* name;
        forms::ControlKind kind;
        SHORT frame; // 0: directly on the window or the tab control
        const char16_t* caption;
    };
    using K = forms::ControlKind;
    const Expected controls[] = {
        {u"lblAudioFormat", K::Label, 0, u"&Audio Format: "},
        {u"cboAudioFormat", K::ComboBox, 0, nullptr},
        {u"lblNoAudio", K::Label, 1, u"No Audio Format Specified"},
        {u"lblACMFormat", K::Label, 2, u"Format"},
        {u"cboACMFormat", K::ComboBox, 2, nullptr},
        {u"lblWavSampleRate", K::Label, 2, u"Sample Rate "},
        {u"cboWavSampleRate", K::ComboBox, 2, nullptr},
        {u"optWavStereo", K::OptionButton, 2, u"Stereo"},
        {u"optWavMono", K::OptionButton, 2, u"Mono"},
        {u"lblMP3SampleRate", K::Label, 4, u"Sample Rate "},
        {u"cboMP3SampleRate", K::ComboBox, 4, nullptr},
        {u"optMP3Stereo", K::OptionButton, 4, u"Stereo"},
        {u"lblMP3Bitrate", K::Label, 4, u"Bit Rate "},
        {u"cboMP3BitRate", K::ComboBox, 4, nullptr},
        {u"optMP3Mono", K::OptionButton, 4, u"Mono"},
        {u"lblOggSampleRate", K::Label, 8, u"Sample Rate "},
        {u"cboOggSampleRate", K::ComboBox, 8, nullptr},
        {u"optOggStereo", K::OptionButton, 8, u"Stereo"},
        {u"lblOggBitRate", K::Label, 8, u"Bit Rate "},
        {u"cboOggBitRate", K::ComboBox, 8, nullptr},
        {u"optOggMono", K::OptionButton, 8, u"Mono"},
        {u"lblWMAProfile", K::Label, 16, u"Profile:"},
        {u"cboWMAProfile", K::ComboBox, 16, nullptr},
        {u"lblWMADescription", K::Label, 16, u" "},
        {u"Label1", K::Label, 32, u"Sample Rate "},
        {u"cboMP2SampleRate", K::ComboBox, 32, nullptr},
        {u"optMP2Stereo", K::OptionButton, 32, u"Stereo"},
        {u"lblMp2BitRate", K::Label, 32, u"Bit Rate "},
        {u"cboMp2BitRate", K::ComboBox, 32, nullptr},
        {u"optMP2Mono", K::OptionButton, 32, u"Mono"},
        {u"lblNoBitRate", K::Label, 0, u"No bit rate at this sample rate"},
        {u"cmdOK", K::CommandButton, 0, u"OK"},
        {u"cmdCancel", K::CommandButton, 0, u"Cancel "},
    };
    for (const auto& e : controls) {
        const auto* control = Window().FindControl(e.name);
        ASSERT_NE(control, nullptr) << com::Utf16ToUtf8(e.name);
        EXPECT_EQ(control->Kind(), e.kind) << com::Utf16ToUtf8(e.name);
        const forms::Control* expectedContainer =
            e.frame ? &Control<forms::Frame>(u"fraFormatOptions", e.frame) : nullptr;
        EXPECT_EQ(control->Container(), expectedContainer) << com::Utf16ToUtf8(e.name);
        if (e.caption) {
            EXPECT_EQ(Caption(e.name), e.caption) << com::Utf16ToUtf8(e.name);
        }
    }
    // The note on a missing bit rate shows only while one is missing.
    EXPECT_FALSE(Window().FindControl(u"lblNoBitRate")->Visible());
    // The six frames, no more, lie on the tab control, hidden and at one place.
    const auto& tab = Control<forms::TabControl>(u"tbsFormatOptions");
    ASSERT_EQ(tab.Children().size(), 6u);
    for (const auto* child : tab.Children()) {
        EXPECT_EQ(child->Name(), u"fraFormatOptions");
        EXPECT_FALSE(child->Visible());
        EXPECT_EQ(child->Place(), tab.Children()[0]->Place());
    }
}

TEST_F(StoredDialogTest, EveryControlLiesInsideItsContainer) {
    for (const auto& control : Window().Controls()) {
        const auto& place = control->Place();
        const auto* container = control->Container();
        const LONG width = container ? container->Place().width : Window().ClientWidth();
        const LONG height = container ? container->Place().height : Window().ClientHeight();
        const auto name = com::Utf16ToUtf8(control->DisplayName());
        EXPECT_GE(place.left, 0) << name;
        EXPECT_GE(place.top, 0) << name;
        EXPECT_GT(place.width, 0) << name;
        EXPECT_GT(place.height, 0) << name;
        EXPECT_LE(place.left + place.width, width) << name;
        EXPECT_LE(place.top + place.height, height) << name;
    }
    // The buttons sit at the bottom right, OK left of Cancel, below the tab control.
    const auto& ok = Control<forms::CommandButton>(u"cmdOK").Place();
    const auto& cancel = Control<forms::CommandButton>(u"cmdCancel").Place();
    const auto& tab = Control<forms::TabControl>(u"tbsFormatOptions").Place();
    EXPECT_LT(ok.left + ok.width, cancel.left);
    EXPECT_GE(ok.top, tab.top + tab.height);
    EXPECT_GT(cancel.left + cancel.width, Window().ClientWidth() * 9 / 10);
}

TEST_F(StoredDialogTest, TheIconHoldsThreeImagesOf256Colours) {
    const auto& icon = Window().Icon();
    ASSERT_GE(icon.size(), 6u + 3 * 16u);
    const auto byte = [&](std::size_t at) {
        return std::to_integer<unsigned>(icon.at(at));
    };
    const auto word = [&](std::size_t at) {
        return byte(at) | byte(at + 1) << 8;
    };
    const auto dword = [&](std::size_t at) {
        return word(at) | word(at + 2) << 16;
    };
    EXPECT_EQ(word(0), 0u);
    EXPECT_EQ(word(2), 1u) << "an icon, not a cursor";
    ASSERT_EQ(word(4), 3u);
    const unsigned sizes[] = {16, 32, 48};
    for (unsigned i = 0; i < 3; ++i) {
        const std::size_t entry = 6 + 16 * i;
        EXPECT_EQ(byte(entry), sizes[i]);
        EXPECT_EQ(byte(entry + 1), sizes[i]);
        EXPECT_EQ(word(entry + 6), 8u) << "bits per pixel";
        const std::size_t offset = dword(entry + 12), length = dword(entry + 8);
        ASSERT_LE(offset + length, icon.size());
        EXPECT_EQ(dword(offset), 40u) << "a bitmap header";
        EXPECT_EQ(dword(offset + 4), sizes[i]);
        EXPECT_EQ(dword(offset + 8), 2 * sizes[i]) << "colour image and mask";
        const std::size_t stride = (sizes[i] + 3) & ~3u, maskStride = (sizes[i] + 31) / 32 * 4;
        EXPECT_EQ(length, 40 + 1024 + (stride + maskStride) * sizes[i]);
    }
}

TEST(LoadResTextTest, TheStringTableTextsAndEmptyForWhatItDoesNotHold) {
    const std::pair<LONG, const char16_t*> texts[] = {
        {104, u"Stereo"},
        {105, u"Mono"},
        {107, u"&OK"},
        {108, u"&Cancel"},
        {110, u"Sample Rate"},
        {2200, u"Choose Audio Format"},
        {2201, u"Audio Format"},
        {2204, u"Format"},
        {2205, u"Profile"},
        {2206, u"Bit Rate"},
        {2207, u"No Compression"},
        {2208, u"4:1 Compressed"},
        {2209, u"None"},
        {2300, u"No bit rate at this sample rate"},
        {1, u""},
        {2210, u""},
        {0, u""},
        {-1, u""},
        {101, u""},
    };
    for (const auto& [id, text] : texts)
        EXPECT_EQ(chooser::LoadResText(id), text) << id;
}

} // namespace
} // namespace orv::testing
