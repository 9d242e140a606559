// Creation and the property writers: when a write marks the object edited,
// when Edited is raised, and which writes re-derive dependent values.
#include "format/audio_format.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/variant_owner.h"
#include "outside/create.h"

namespace orv::format {

AudioFormat::AudioFormat(EditedEvent raiseEdited, FormatFactory createFormat)
    : raiseEdited_(std::move(raiseEdited)), createFormat_(createFormat) {
    UpdateDerivedValues();
    edited_ = VARIANT_FALSE;
}

void AudioFormat::SetEdited(VARIANT_BOOL value) {
    edited_ = value;
    if (!inhibitEvents_ && raiseEdited_)
        raiseEdited_(value);
}

template <class T> void AudioFormat::WriteDeriving(T& field, T value) {
    if (field == value)
        return;
    field = value;
    UpdateDerivedValues();
    SetEdited(VARIANT_TRUE);
}

template <class T> void AudioFormat::WritePlain(T& field, T value) {
    if (field == value)
        return;
    field = value;
    SetEdited(VARIANT_TRUE);
}

void AudioFormat::SetFormatType(LONG value) {
    WriteDeriving(formatType_, value);
}
void AudioFormat::SetWMAProfile(LONG value) {
    WriteDeriving(wmaProfile_, value);
}
void AudioFormat::SetSampleRate(LONG value) {
    WriteDeriving(sampleRate_, value);
}
void AudioFormat::SetChannels(LONG value) {
    WriteDeriving(channels_, value);
}
void AudioFormat::SetBitsPerSample(SHORT value) {
    WriteDeriving(bitsPerSample_, value);
}
void AudioFormat::SetBitRate(LONG value) {
    WritePlain(bitRate_, value);
}
void AudioFormat::SetWAVFormatTag(LONG value) {
    WritePlain(wavFormatTag_, value);
}

void AudioFormat::SetUserData(const VARIANT& value) {
    com::Variant text;
    const HRESULT hr = VariantChangeType(text.put(), &value, VARIANT_ALPHABOOL, VT_BSTR);
    if (FAILED(hr)) {
        const bool isNull =
            (value.vt & ~VT_BYREF) == VT_NULL ||
            (value.vt == (VT_VARIANT | VT_BYREF) && value.pvarVal && value.pvarVal->vt == VT_NULL);
        com::ThrowRuntimeError(isNull                ? com::RuntimeError::InvalidUseOfNull
                               : hr == E_OUTOFMEMORY ? com::RuntimeError::OutOfMemory
                                                     : com::RuntimeError::TypeMismatch);
    }
    userData_ = com::BstrView(text.get().bstrVal);
}

void AudioFormat::SetWMAPrxFile(std::u16string_view path) {
    com::Bstr candidate(path);
    VARIANT_BOOL exists = VARIANT_FALSE;
    com::ThrowIfFailed(outside::FileServices().FileExists(candidate.ref(), &exists));
    wmaPrxFile_ = exists ? candidate.str() : std::u16string();
}

} // namespace orv::format
