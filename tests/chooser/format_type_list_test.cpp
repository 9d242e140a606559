// The format-type list follows the types the opener allows.
#include "dialog_fixture.h"

#include <gtest/gtest.h>

namespace orv::testing {
namespace {

const std::pair<std::u16string, LONG> None{u"None", FT_NONE}, Wav{u"Windows WAV (WAV)", ft_WAV},
    Wma{u"Windows Media Audio (WMA)", ft_WMA}, Ogg{u"Ogg Vorbis (OGG)", ft_OGG},
    Mp2{u"MPEG Layer 2 (MP2)", ft_MP2}, Mp3{u"MPEG Layer 3 (MP3)", ft_MP3};

TEST_F(DialogTest, TheTypeListOffersTheAllowedTypesInItsOwnOrderWithTheFirstSelected) {
    struct Case {
        LONG allowed;
        Entries entries;
        LONG allowedAfterwards;
    };
    const Case cases[] = {
        {0, {None, Wav, Wma, Ogg, Mp2, Mp3}, -1},
        {-1, {None, Wav, Wma, Ogg, Mp2, Mp3}, -1},
        {-5, {None, Wav, Wma, Ogg, Mp2}, -5},
        {4, {Mp3}, 4},
        {6, {Wav, Mp3}, 6},
        {ft_OGG | ft_WMA | 64, {Wma, Ogg}, ft_OGG | ft_WMA | 64},
    };
    for (const auto& c : cases) {
        auto& loaded = Loaded(c.allowed);
        const auto& list = List(u"cboAudioFormat");
        EXPECT_EQ(EntriesOf(list), c.entries) << c.allowed;
        EXPECT_EQ(list.ListIndex(), 0) << c.allowed;
        EXPECT_EQ(loaded.AllowedFormatTypes(), c.allowedAfterwards) << c.allowed;
        EXPECT_EQ(VisibleFrames(), (std::vector<SHORT>{static_cast<SHORT>(c.entries[0].second)}))
            << c.allowed;
        EXPECT_EQ(Control<forms::TabControl>(u"tbsFormatOptions").TabCaption(0),
                  c.entries[0].first);
    }
}

TEST_F(DialogTest, AMaskWithoutAnyTypeFailsTheLoad) {
    Install();
    chooser::frmChooseAudioFormat empty(NoFormatFactory);
    empty.SetAllowedFormatTypes(64);
    try {
        empty.Window().Load();
        FAIL() << "the load did not fail";
    } catch (const com::ComError& error) {
        EXPECT_EQ(error.status(), CTL_E_INVALIDPROPERTYVALUE);
    }
    EXPECT_EQ(empty.Window().State(), forms::FormState::Unloaded);
    EXPECT_EQ(empty.Window().Get<forms::ComboBox>(u"cboWavSampleRate").ListCount(), 0)
        << "the load step stopped at the failing step";
}

} // namespace
} // namespace orv::testing
