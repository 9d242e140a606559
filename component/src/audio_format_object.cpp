#include "audio_format_object.h"

#include "chooser/frm_choose_audio_format.h"
#include "orvcom/bstr_owner.h"
#include "orvcom/com_error.h"
#include "orvcom/variant_owner.h"
#include "type_library/orvane_type_info.h"

namespace orv::component {

AudioFormatObject::AudioFormatObject()
    : connections_(*this, DIID___CAudioFormat),
      format_([this](VARIANT_BOOL value) { RaiseEdited(value); }, &AudioFormatObject::Create) {}

com::ComPtr<_CAudioFormat> AudioFormatObject::Create() {
    return com::ComPtr<_CAudioFormat>::attach(new AudioFormatObject());
}

HRESULT AudioFormatObject::CreateInstance(REFIID riid, void** ppv) {
    *ppv = nullptr;
    return com::Guarded(Source, [&] {
        const auto object = Create();
        com::ThrowIfFailed(object->QueryInterface(riid, ppv));
    });
}

void AudioFormatObject::RaiseEdited(VARIANT_BOOL value) {
    // A sink may release the host's last reference from inside the event.
    const com::ComPtr<_CAudioFormat> keepAlive(this);
    VARIANT argument;
    VariantInit(&argument);
    argument.vt = VT_BOOL;
    argument.boolVal = value;
    connections_.Fire(DISPID___CAudioFormat_Edited, &argument, 1);
}

HRESULT AudioFormatObject::get_Edited(VARIANT_BOOL* result) {
    return Read(result, [&] { return format_.Edited(); });
}
HRESULT AudioFormatObject::put_Edited(VARIANT_BOOL value) {
    return Call([&] { format_.SetEdited(value); });
}
HRESULT AudioFormatObject::get_FormatType(enFormatType* result) {
    return Read(result, [&] { return enFormatType(format_.FormatType()); });
}
HRESULT AudioFormatObject::put_FormatType(enFormatType value) {
    return Call([&] { format_.SetFormatType(value); });
}
HRESULT AudioFormatObject::get_InhibitEvents(VARIANT_BOOL* result) {
    return Read(result, [&] { return format_.InhibitEvents(); });
}
HRESULT AudioFormatObject::put_InhibitEvents(VARIANT_BOOL value) {
    return Call([&] { format_.SetInhibitEvents(value); });
}
HRESULT AudioFormatObject::get_WMAProfile(enWMAProfiles* result) {
    return Read(result, [&] { return enWMAProfiles(format_.WMAProfile()); });
}
HRESULT AudioFormatObject::put_WMAProfile(enWMAProfiles value) {
    return Call([&] { format_.SetWMAProfile(value); });
}
HRESULT AudioFormatObject::get_SampleRate(enFrequency* result) {
    return Read(result, [&] { return enFrequency(format_.SampleRate()); });
}
HRESULT AudioFormatObject::put_SampleRate(enFrequency value) {
    return Call([&] { format_.SetSampleRate(value); });
}
HRESULT AudioFormatObject::get_Channels(enChannels* result) {
    return Read(result, [&] { return enChannels(format_.Channels()); });
}
HRESULT AudioFormatObject::put_Channels(enChannels value) {
    return Call([&] { format_.SetChannels(value); });
}
HRESULT AudioFormatObject::get_BitRate(enBitRate* result) {
    return Read(result, [&] { return enBitRate(format_.BitRate()); });
}
HRESULT AudioFormatObject::put_BitRate(enBitRate value) {
    return Call([&] { format_.SetBitRate(value); });
}
HRESULT AudioFormatObject::get_BitsPerSample(SHORT* result) {
    return Read(result, [&] { return format_.BitsPerSample(); });
}
HRESULT AudioFormatObject::put_BitsPerSample(SHORT value) {
    return Call([&] { format_.SetBitsPerSample(value); });
}
HRESULT AudioFormatObject::get_WAVFormatTag(enWAVFormatTags* result) {
    return Read(result, [&] { return enWAVFormatTags(format_.WAVFormatTag()); });
}
HRESULT AudioFormatObject::put_WAVFormatTag(enWAVFormatTags value) {
    return Call([&] { format_.SetWAVFormatTag(value); });
}
HRESULT AudioFormatObject::get_UserData(VARIANT* result) {
    return Read(result, [&] {
        VARIANT text;
        VariantInit(&text);
        text.bstrVal = com::AllocBstr(format_.UserData());
        text.vt = VT_BSTR;
        return text;
    });
}
HRESULT AudioFormatObject::put_UserData(VARIANT value) {
    return Call([&] { format_.SetUserData(value); });
}
HRESULT AudioFormatObject::get_description(BSTR* result) {
    return Read(result, [&] { return format_.Description(); });
}
HRESULT AudioFormatObject::ShowFormatChooser(enFormatType AllowedFormatTypes,
                                             enFormatChooserFlags Flags, VARIANT_BOOL* result) {
    return Read(result, [&] {
        return chooser::ShowFormatChooser(*this, AllowedFormatTypes, Flags, &Create)
                   ? VARIANT_TRUE
                   : VARIANT_FALSE;
    });
}
HRESULT AudioFormatObject::Merge(_CAudioFormat* oMergeFrom) {
    return Call([&] { format_.Merge(oMergeFrom); });
}
HRESULT AudioFormatObject::Copy(_CAudioFormat** result) {
    return Read(result, [&] { return format_.Copy().detach(); });
}
HRESULT AudioFormatObject::get_Serialisation(BSTR* result) {
    return Read(result, [&] { return format_.Serialisation().detach(); });
}
HRESULT AudioFormatObject::put_Serialisation(BSTR value) {
    return Call([&] { format_.SetSerialisation(com::BstrView(value)); });
}
HRESULT AudioFormatObject::get_BytesPerSecond(LONG* result) {
    return Read(result, [&] { return format_.BytesPerSecond(); });
}
HRESULT AudioFormatObject::get_WMAPrxFile(BSTR* result) {
    return Read(result, [&] { return com::AllocBstr(format_.WMAPrxFile()); });
}
HRESULT AudioFormatObject::put_WMAPrxFile(BSTR value) {
    return Call([&] { format_.SetWMAPrxFile(com::BstrView(value)); });
}
HRESULT AudioFormatObject::ReadFromAudioFile(BSTR Filename, VARIANT_BOOL* result) {
    return Read(result,
                [&] { return format_.ReadFromAudioFile(Filename) ? VARIANT_TRUE : VARIANT_FALSE; });
}

HRESULT AudioFormatObject::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
    return connections_.EnumConnectionPoints(ppEnum);
}
HRESULT AudioFormatObject::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
    return connections_.FindConnectionPoint(riid, ppCP);
}

HRESULT AudioFormatObject::GetClassInfo(ITypeInfo** ppTI) {
    return Read(ppTI, [] {
        ITypeInfo* info = nullptr;
        AudioFormatClassTypeInfo().copyTo(&info);
        return info;
    });
}
HRESULT AudioFormatObject::GetGUID(DWORD dwGuidKind, GUID* pGUID) {
    return Read(pGUID, [&] {
        if (dwGuidKind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
            throw com::ComError(E_INVALIDARG, u"The only kind of identifier is the event source's");
        return DIID___CAudioFormat;
    });
}

HRESULT AudioFormatObject::InterfaceSupportsErrorInfo(REFIID riid) {
    if (const HRESULT wrongThread = thread_.status(); FAILED(wrongThread))
        return wrongThread;
    return riid == IID__CAudioFormat ? S_OK : S_FALSE;
}

} // namespace orv::component
