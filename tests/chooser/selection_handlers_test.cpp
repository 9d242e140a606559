// Choosing a format type shows that type's option frame and names the tab.
#include "dialog_fixture.h"

#include <gtest/gtest.h>

namespace orv::testing {
namespace {

TEST_F(DialogTest, ChoosingATypeHidesTheOldFrameShowsItsOwnAndNamesTheTab) {
    Loaded(0);
    auto& types = List(u"cboAudioFormat");
    auto& tab = Control<forms::TabControl>(u"tbsFormatOptions");
    struct Step {
        SHORT position;
        SHORT frame;
        const char16_t* tabCaption;
    };
    const Step steps[] = {
        {5, 4, u"MPEG Layer 3 (MP3)"},
        {1, 2, u"Windows WAV (WAV)"},
        {1, 2, u"Windows WAV (WAV)"},
        {3, 8, u"Ogg Vorbis (OGG)"},
        {0, 1, u"None"},
        {2, 16, u"Windows Media Audio (WMA)"},
        {4, 32, u"MPEG Layer 2 (MP2)"},
    };
    for (const auto& step : steps) {
        types.SetListIndex(step.position);
        EXPECT_EQ(VisibleFrames(), (std::vector<SHORT>{step.frame})) << step.position;
        EXPECT_EQ(tab.TabCaption(0), step.tabCaption);
    }
}

TEST_F(DialogTest, ReselectingTheShownTypeHidesAndShowsItsFrameAgain) {
    Loaded(0);
    auto& frame = Control<forms::Frame>(u"fraFormatOptions", 1);
    std::vector<bool> changes;
    frame.VisibleChanged.Connect([&](bool visible) { changes.push_back(visible); });
    List(u"cboAudioFormat").SetListIndex(0);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    EXPECT_TRUE(frame.Visible());
}

TEST_F(DialogTest, ClearingTheTypeSelectionKeepsTheFrameShown) {
    Loaded(0);
    List(u"cboAudioFormat").SetListIndex(3);
    List(u"cboAudioFormat").SetListIndex(-1);
    EXPECT_EQ(VisibleFrames(), (std::vector<SHORT>{8}));
    EXPECT_EQ(Control<forms::TabControl>(u"tbsFormatOptions").TabCaption(0), u"Ogg Vorbis (OGG)");
}

} // namespace
} // namespace orv::testing
