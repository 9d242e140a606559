// The lists whose entries never change while the dialog is open: format
// types (filtered by the allowed types), sample rates and WAV formats.
#include "chooser/frm_choose_audio_format.h"
#include "item_data.h"

namespace orv::chooser {

namespace {

struct TypeEntry {
    LONG type;
    const char16_t* text; // null: the string-table text of "None"
};
// Not in the order of the values: WMA before OGG, MP2 before MP3.
constexpr TypeEntry FormatTypes[] = {
    {FT_NONE, nullptr},
    {ft_WAV, u"Windows WAV (WAV)"},
    {ft_WMA, u"Windows Media Audio (WMA)"},
    {ft_OGG, u"Ogg Vorbis (OGG)"},
    {ft_MP2, u"MPEG Layer 2 (MP2)"},
    {ft_MP3, u"MPEG Layer 3 (MP3)"},
};

struct RateEntry {
    const char16_t* text;
    LONG hertz;
};
constexpr RateEntry SampleRates[] = {
    {u"8,000Hz", FQ_8_KHZ},   {u"11,025Hz", FQ_11_KHZ}, {u"22,050Hz", FQ_22_KHZ},
    {u"33,075Hz", FQ_33_KHZ}, {u"44,100Hz", FQ_44_KHZ}, {u"48,000Hz", FQ_48_KHZ},
    {u"96,000Hz", FQ_96_KHZ},
};
constexpr SHORT DefaultSampleRate = 4; // 44,100Hz

constexpr LONG NoneTextId = 2209;
constexpr LONG NoCompressionId = 2207;
constexpr LONG FourToOneId = 2208;

} // namespace

void frmChooseAudioFormat::FillFormatTypes() {
    if (allowedFormatTypes_ == 0)
        allowedFormatTypes_ = FT_ALL;
    for (const auto& entry : FormatTypes) {
        if ((allowedFormatTypes_ & entry.type) != 0)
            AddEntry(cboAudioFormat, entry.text ? entry.text : LoadResText(NoneTextId), entry.type);
    }
    cboAudioFormat.SetListIndex(0);
}

void frmChooseAudioFormat::FillSampleRates(forms::ComboBox& list) {
    for (const auto& entry : SampleRates)
        AddEntry(list, entry.text, entry.hertz);
    list.SetListIndex(DefaultSampleRate);
}

void frmChooseAudioFormat::FillACMFormats(forms::ComboBox& list) {
    AddEntry(list, u"PCM (" + LoadResText(NoCompressionId) + u")", PCM);
    AddEntry(list, u"IMA ADPCM (" + LoadResText(FourToOneId) + u")", IMA_ADPCM);
    list.SetListIndex(1);
}

} // namespace orv::chooser
