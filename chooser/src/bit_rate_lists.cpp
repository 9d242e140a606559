// The bit-rate lists offer only what the installed encoder accepts at the
// chosen sample rate and channel count, and keep the user's bit rate where
// it is still offered.
#include "chooser/frm_choose_audio_format.h"
#include "item_data.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "outside/create.h"

#include <string>

namespace orv::chooser {

namespace {

// Every non-zero enBitRate value, ascending.
constexpr LONG Candidates[] = {8,  16,  24,  32,  40,  48,  56,  64,  80,
                               96, 112, 128, 160, 192, 224, 256, 320, 350};
// MPEG audio has no 350 kbit/s; the encoder is not asked about it.
constexpr LONG BeyondMpeg = 350;

std::u16string BitRateText(LONG kbps) {
    return com::DecimalText(kbps) + u" kbps";
}

// A question the encoder cannot answer counts as a refusal.
bool EncoderAccepts(IAudioCodecComponent& codec, bool mpeg, LONG sampleRate, LONG kbps,
                    SHORT channels) {
    VARIANT_BOOL accepted = VARIANT_FALSE;
    const HRESULT status =
        mpeg ? codec.SupportsMpegBitRate(sampleRate, kbps, channels, &accepted)
             : codec.SupportsOggBitRate(sampleRate, channels, kbps, 0, 0, &accepted);
    return !com::FailureOf(status) && accepted != VARIANT_FALSE;
}

// Walks down from the last entry, so that removing one keeps the positions
// still to be visited valid.
void KeepAccepted(forms::ComboBox& list, IAudioCodecComponent& codec, bool mpeg, LONG sampleRate,
                  SHORT channels) {
    for (SHORT position = static_cast<SHORT>(list.ListCount() - 1); position >= 0; --position) {
        const LONG kbps = list.ItemData(position);
        if ((mpeg && kbps == BeyondMpeg) ||
            !EncoderAccepts(codec, mpeg, sampleRate, kbps, channels))
            list.RemoveItem(position);
    }
}

} // namespace

void frmChooseAudioFormat::FillBitRates(forms::ComboBox& list, LONG formatType, LONG sampleRate,
                                        SHORT channels) {
    const LONG previous = list.ListIndex() >= 0 ? SelectedItemData(list) : -1;
    list.Clear();
    for (const LONG kbps : Candidates)
        AddEntry(list, BitRateText(kbps), kbps);

    // From here on a failing step is passed over: without an encoder every
    // candidate stays, and the selection falls back to the highest rate.
    const bool mpeg = formatType == ft_MP2 || formatType == ft_MP3;
    try {
        const auto codec = outside::CreateAudioCodec();
        // An instance that cannot be told the layer counts as none created.
        if (formatType == ft_MP2)
            com::ThrowIfFailed(outside::ChooseMpegLayer(*codec, outside::MpegLayer2));
        KeepAccepted(list, *codec, mpeg, sampleRate, channels);
    } catch (const com::ComError&) {
    }
    LONG found = -1;
    try {
        found = FindItemData(list, previous);
    } catch (const com::ComError&) {
    }
    try {
        list.SetListIndex(found != -1 ? ToPosition(found)
                                      : static_cast<SHORT>(list.ListCount() - 1));
    } catch (const com::ComError&) {
    }
}

} // namespace orv::chooser
