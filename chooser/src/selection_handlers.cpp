// The handlers that keep the dialog consistent whenever a selection changes,
// by the user or from the dialog's own code.
#include "chooser/frm_choose_audio_format.h"
#include "item_data.h"

namespace orv::chooser {

// Shows the option frame of the chosen type and names the tab after it.
void frmChooseAudioFormat::cboAudioFormat_Click() {
    if (cboAudioFormat.ListIndex() < 0)
        return;
    tbsFormatOptions.SetTabCaption(0, cboAudioFormat.Text());
    if (visibleFrameIndex_ > 0)
        fraFormatOptions(visibleFrameIndex_).SetVisible(false);
    visibleFrameIndex_ = SelectedItemData(cboAudioFormat);
    if (visibleFrameIndex_ > 0)
        fraFormatOptions(visibleFrameIndex_).SetVisible(true);
    ShowWhetherConfirmable();
}

// For MP2, MP3 and Ogg Vorbis: a new sample rate or channel count rebuilds
// the type's bit-rate list. The channel count comes from the stereo button,
// also when the mono button was the one switched on.
void frmChooseAudioFormat::EncodedType_Click(const EncodedType& type) {
    if (type.sampleRate.ListIndex() < 0)
        return;
    FillBitRates(type.bitRate, type.formatType, SelectedItemData(type.sampleRate),
                 type.stereo.Value() ? SHORT{2} : SHORT{1});
    ShowWhetherConfirmable();
}

// Only a person is stopped here: code that presses OK or reads the choice
// still meets the empty list's error.
void frmChooseAudioFormat::ShowWhetherConfirmable() {
    bool bitRateMissing = false;
    for (const EncodedType* type : {&mp2_, &mp3_, &ogg_})
        if (type->formatType == visibleFrameIndex_)
            bitRateMissing = type->bitRate.ListCount() == 0;
    cmdOK.SetEnabled(!bitRateMissing);
    lblNoBitRate.SetVisible(bitRateMissing);
}

} // namespace orv::chooser
