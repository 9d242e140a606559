// The dialog after its load step with the default settings: run-time
// captions, lists and their selections, the visible frame and the tab.
#include "dialog_fixture.h"
#include "orvforms/global.h"

#include <gtest/gtest.h>

namespace orv::testing {
namespace {

TEST_F(DialogTest, LoadingSetsTheCaptionsOfTheStringTableAndKeepsTheOthers) {
    Loaded();
    const std::pair<const char16_t*, const char16_t*> captions[] = {
        {u"lblAudioFormat", u"Audio Format"},
        {u"lblACMFormat", u"Format"},
        {u"lblWavSampleRate", u"Sample Rate"},
        {u"lblWMAProfile", u"Profile"},
        {u"lblMP3Bitrate", u"Bit Rate"},
        {u"lblMp2BitRate", u"Bit Rate"},
        {u"optWavStereo", u"Stereo"},
        {u"optWavMono", u"Mono"},
        {u"optMP2Stereo", u"Stereo"},
        {u"optMP2Mono", u"Mono"},
        {u"optMP3Stereo", u"Stereo"},
        {u"optMP3Mono", u"Mono"},
        {u"cmdOK", u"&OK"},
        {u"cmdCancel", u"&Cancel"},
        // Not in the string table: the stored captions stay.
        {u"lblMP3SampleRate", u"Sample Rate "},
        {u"Label1", u"Sample Rate "},
        {u"lblOggSampleRate", u"Sample Rate "},
        {u"lblOggBitRate", u"Bit Rate "},
        {u"optOggStereo", u"Stereo"},
        {u"optOggMono", u"Mono"},
        {u"lblNoAudio", u"No Audio Format Specified"},
    };
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(Caption(name), caption) << com::Utf16ToUtf8(name);
    EXPECT_EQ(dialog->Window().Caption(), u"Choose Audio Format");
}

TEST_F(DialogTest, AfterLoadingTheFirstTypesFrameShowsAndNamesTheTab) {
    Loaded();
    EXPECT_EQ(VisibleFrames(), (std::vector<SHORT>{1}));
    EXPECT_EQ(Control<forms::TabControl>(u"tbsFormatOptions").TabCaption(0), u"None");
    EXPECT_EQ(List(u"cboAudioFormat").ListIndex(), 0);
}

TEST_F(DialogTest, AfterLoadingEveryChannelPairIsOnStereoAndEveryRateOn44100) {
    Loaded();
    for (const auto* prefix : {u"Wav", u"MP2", u"MP3", u"Ogg"}) {
        const std::u16string p(prefix);
        EXPECT_TRUE(Option(u"opt" + p + u"Stereo").Value()) << com::Utf16ToUtf8(p);
        EXPECT_FALSE(Option(u"opt" + p + u"Mono").Value()) << com::Utf16ToUtf8(p);
        const auto& rates = List(u"cbo" + p + u"SampleRate");
        EXPECT_EQ(EntriesOf(rates), (Entries{{u"8,000Hz", 8000},
                                             {u"11,025Hz", 11025},
                                             {u"22,050Hz", 22050},
                                             {u"33,075Hz", 33075},
                                             {u"44,100Hz", 44100},
                                             {u"48,000Hz", 48000},
                                             {u"96,000Hz", 96000}}))
            << com::Utf16ToUtf8(p);
        EXPECT_EQ(rates.Text(), u"44,100Hz") << com::Utf16ToUtf8(p);
    }
    EXPECT_EQ(
        EntriesOf(List(u"cboACMFormat")),
        (Entries{{u"PCM (No Compression)", PCM}, {u"IMA ADPCM (4:1 Compressed)", IMA_ADPCM}}));
    EXPECT_EQ(List(u"cboACMFormat").ListIndex(), 1);
}

TEST_F(DialogTest, TheWaitPointerCoversTheWholeLoadStep) {
    auto& screen = forms::Global::OfThread().Screen();
    std::vector<forms::MousePointer> pointers;
    const auto watch = screen.PointerChanged.Connect([&](forms::MousePointer p) {
        pointers.push_back(p);
        // The last fill has happened by the time the pointer goes back.
        if (p == forms::MousePointer::Default) {
            EXPECT_GT(Profiles().calls.size(), 0u);
        }
    });
    Install();
    Profiles().profiles = {{u"Audio for CD", 44100, 2, u"cd"}};
    Loaded();
    screen.PointerChanged.Disconnect(watch);
    EXPECT_EQ(pointers,
              (std::vector{forms::MousePointer::Hourglass, forms::MousePointer::Default}));
}

TEST_F(DialogTest, WithoutOpenerValuesTheDialogAllowsNothingAndHasNoProfileFile) {
    Install();
    chooser::frmChooseAudioFormat fresh(NoFormatFactory);
    EXPECT_EQ(fresh.AllowedFormatTypes(), 0);
    EXPECT_EQ(fresh.WMAPrxFile(), u"");
    EXPECT_EQ(fresh.Window().State(), forms::FormState::Created) << "creating does not load";
}

} // namespace
} // namespace orv::testing
