// Loading a format into the dialog: its type selected, its values put into
// that type's controls, and the option controls of every type enabled or
// greyed by the object's chooser flags. The object is only read.
#include "chooser/frm_choose_audio_format.h"
#include "format/component_internal.h"
#include "item_data.h"
#include "orvcom/com_error.h"
#include "outside/create.h"

namespace orv::chooser {

namespace {

void NoteStep(std::u16string_view label) {
    com::Bstr text(label);
    com::ThrowIfFailed(outside::TextServices().NoteStep(text.get()));
}

// A value that the list does not hold leaves its selection as it was.
void SelectItemData(forms::ComboBox& list, LONG value) {
    const LONG position = FindItemData(list, value);
    if (position >= 0)
        list.SetListIndex(ToPosition(position));
}

// Channel counts other than 1 and 2 touch neither button.
void LoadChannels(_CAudioFormat& format, forms::OptionButton& mono, forms::OptionButton& stereo) {
    if (com::Get(format, &_CAudioFormat::get_Channels) == MONO)
        mono.SetValue(true);
    if (com::Get(format, &_CAudioFormat::get_Channels) == STEREO)
        stereo.SetValue(true);
}

} // namespace

void frmChooseAudioFormat::SetInitialFormat(_CAudioFormat* oFormat) {
    form_.Load();
    if (!oFormat)
        return;
    _CAudioFormat& format = *oFormat;

    const auto selectFormatType = [&] {
        NoteStep(u"Find current format type");
        cboAudioFormat.SetListIndex(ToPosition(
            FindItemData(cboAudioFormat, com::Get(format, &_CAudioFormat::get_FormatType))));
        if (cboAudioFormat.ListIndex() < 0)
            cboAudioFormat.SetListIndex(0);
    };
    selectFormatType();

    // The bit rate comes last: it is looked up in the list that the sample
    // rate and channel handlers have just rebuilt.
    const auto loadEncoded = [&](const EncodedType& type, std::u16string_view label) {
        NoteStep(label);
        SelectItemData(type.sampleRate, com::Get(format, &_CAudioFormat::get_SampleRate));
        LoadChannels(format, type.mono, type.stereo);
        SelectItemData(type.bitRate, com::Get(format, &_CAudioFormat::get_BitRate));
    };
    switch (com::Get(format, &_CAudioFormat::get_FormatType)) {
    case ft_WAV:
        NoteStep(u"WAV");
        SelectItemData(cboWavSampleRate, com::Get(format, &_CAudioFormat::get_SampleRate));
        LoadChannels(format, optWavMono, optWavStereo);
        SelectItemData(cboACMFormat, com::Get(format, &_CAudioFormat::get_WAVFormatTag));
        break;
    case ft_MP3:
        loadEncoded(mp3_, u"MP3");
        break;
    case ft_OGG:
        loadEncoded(ogg_, u"OGG");
        break;
    case ft_WMA:
        NoteStep(u"WMA");
        SelectItemData(cboWMAProfile, com::Get(format, &_CAudioFormat::get_WMAProfile));
        break;
    case ft_MP2:
        loadEncoded(mp2_, u"MP2");
        break;
    default:
        break;
    }

    ApplyChooserFlags(format::ChooserFlagsOf(oFormat).ChooserFlags());
    selectFormatType();
}

void frmChooseAudioFormat::ApplyChooserFlags(LONG flags) {
    struct Rule {
        forms::Control& control;
        LONG flag;
    };
    const Rule rules[] = {
        {cboWavSampleRate, FF_SAMPLERATESELECTION}, {cboACMFormat, FF_WAVFORMATSELECTION},
        {optWavStereo, FF_CHANNELSELECTION},        {optWavMono, FF_CHANNELSELECTION},
        {cboWMAProfile, FF_PROFILESELECTION},       {mp2_.sampleRate, FF_SAMPLERATESELECTION},
        {mp2_.bitRate, FF_BITRATESELECTION},        {mp2_.stereo, FF_CHANNELSELECTION},
        {mp2_.mono, FF_CHANNELSELECTION},           {mp3_.sampleRate, FF_SAMPLERATESELECTION},
        {mp3_.bitRate, FF_BITRATESELECTION},        {mp3_.stereo, FF_CHANNELSELECTION},
        {mp3_.mono, FF_CHANNELSELECTION},           {ogg_.sampleRate, FF_SAMPLERATESELECTION},
        {ogg_.bitRate, FF_BITRATESELECTION},        {ogg_.stereo, FF_CHANNELSELECTION},
        {ogg_.mono, FF_CHANNELSELECTION},
    };
    for (const auto& rule : rules) {
        const bool enabled = (flags & rule.flag) != 0;
        rule.control.SetEnabled(enabled);
        if (auto* list = dynamic_cast<forms::ComboBox*>(&rule.control))
            list->SetBackColor(enabled ? forms::WindowBackground : forms::ButtonFace);
    }
}

} // namespace orv::chooser
