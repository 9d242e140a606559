// Ending the dialog and reading the user's choice back as a new format object.
#include "chooser/frm_choose_audio_format.h"
#include "item_data.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"

namespace orv::chooser {

namespace {

constexpr std::u16string_view Cancelled = u"CANCEL";

// Numbers go in as the whole numbers the dialog's lists hold; the interface
// takes them as its enumerations, which are 32-bit like LONG. Each call is
// checked, and a failure travels on as the object reported it.
template <class T>
void Write(_CAudioFormat& format, HRESULT (STDMETHODCALLTYPE _CAudioFormat::*put)(T), LONG value) {
    com::ThrowIfFailed((format.*put)(static_cast<T>(value)));
}

} // namespace

void frmChooseAudioFormat::cmdOK_Click() {
    form_.SetTag(u"OK");
    form_.Hide();
}

void frmChooseAudioFormat::cmdCancel_Click() {
    form_.SetTag(Cancelled);
    form_.Hide();
}

com::ComPtr<_CAudioFormat> frmChooseAudioFormat::Format() const {
    if (ResultTag() == Cancelled)
        return nullptr;
    auto result = createFormat_();
    _CAudioFormat& format = *result;
    Write(format, &_CAudioFormat::put_FormatType, SelectedItemData(cboAudioFormat));
    com::Bstr profileFile(wmaPrxFile_);
    com::ThrowIfFailed(format.put_WMAPrxFile(profileFile.get()));

    // The mono buttons are never read: anything but stereo is one channel.
    const auto channels = [](const forms::OptionButton& stereo) {
        return stereo.Value() ? LONG{STEREO} : LONG{MONO};
    };
    const auto readEncoded = [&](const EncodedType& type) {
        Write(format, &_CAudioFormat::put_SampleRate, SelectedItemData(type.sampleRate));
        Write(format, &_CAudioFormat::put_BitRate, SelectedItemData(type.bitRate));
        Write(format, &_CAudioFormat::put_Channels, channels(type.stereo));
    };
    switch (com::Get(format, &_CAudioFormat::get_FormatType)) {
    case ft_WAV:
        Write(format, &_CAudioFormat::put_SampleRate, SelectedItemData(cboWavSampleRate));
        Write(format, &_CAudioFormat::put_Channels, channels(optWavStereo));
        Write(format, &_CAudioFormat::put_WAVFormatTag, SelectedItemData(cboACMFormat));
        return result;
    case ft_MP3:
        readEncoded(mp3_);
        return result;
    case ft_OGG:
        readEncoded(ogg_);
        return result;
    case ft_WMA:
        if (cboWMAProfile.ListIndex() < 0)
            return nullptr;
        Write(format, &_CAudioFormat::put_WMAProfile, SelectedItemData(cboWMAProfile));
        return result;
    case ft_MP2:
        readEncoded(mp2_);
        return result;
    default:
        return nullptr;
    }
}

} // namespace orv::chooser
