// A plain _CAudioFormat around format::AudioFormat, so that Merge and Copy can
// be driven object to object without the component: the members they use
// delegate, and the object records its Edited events. A source may be told
// to fail its Serialisation read, as a foreign implementation might.
#pragma once

#include "format/audio_format.h"
#include "orvcom/com_object.h"

#include <vector>

namespace orv::testing {

class FormatObject final : public com::ComObject<_CAudioFormat> {
public:
    FormatObject();
    static com::ComPtr<_CAudioFormat> Create();
    // The object behind an interface created here.
    static FormatObject& Of(_CAudioFormat* object) { return *static_cast<FormatObject*>(object); }

    format::AudioFormat format;
    std::vector<VARIANT_BOOL> events;
    HRESULT serialisationFailure = S_OK;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_Edited(VARIANT_BOOL* r) override;
    HRESULT STDMETHODCALLTYPE put_Edited(VARIANT_BOOL v) override;
    HRESULT STDMETHODCALLTYPE get_FormatType(enFormatType* r) override;
    HRESULT STDMETHODCALLTYPE put_FormatType(enFormatType v) override;
    HRESULT STDMETHODCALLTYPE get_InhibitEvents(VARIANT_BOOL* r) override;
    HRESULT STDMETHODCALLTYPE put_InhibitEvents(VARIANT_BOOL v) override;
    HRESULT STDMETHODCALLTYPE get_WMAProfile(enWMAProfiles* r) override;
    HRESULT STDMETHODCALLTYPE put_WMAProfile(enWMAProfiles v) override;
    HRESULT STDMETHODCALLTYPE get_SampleRate(enFrequency* r) override;
    HRESULT STDMETHODCALLTYPE put_SampleRate(enFrequency v) override;
    HRESULT STDMETHODCALLTYPE get_Channels(enChannels* r) override;
    HRESULT STDMETHODCALLTYPE put_Channels(enChannels v) override;
    HRESULT STDMETHODCALLTYPE get_BitRate(enBitRate* r) override;
    HRESULT STDMETHODCALLTYPE put_BitRate(enBitRate v) override;
    HRESULT STDMETHODCALLTYPE get_BitsPerSample(SHORT* r) override;
    HRESULT STDMETHODCALLTYPE put_BitsPerSample(SHORT v) override;
    HRESULT STDMETHODCALLTYPE get_WAVFormatTag(enWAVFormatTags* r) override;
    HRESULT STDMETHODCALLTYPE put_WAVFormatTag(enWAVFormatTags v) override;
    HRESULT STDMETHODCALLTYPE get_UserData(VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_UserData(VARIANT v) override;
    HRESULT STDMETHODCALLTYPE get_description(BSTR* r) override;
    HRESULT STDMETHODCALLTYPE ShowFormatChooser(enFormatType, enFormatChooserFlags,
                                                VARIANT_BOOL*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE Merge(_CAudioFormat* from) override;
    HRESULT STDMETHODCALLTYPE Copy(_CAudioFormat** r) override;
    HRESULT STDMETHODCALLTYPE get_Serialisation(BSTR* r) override;
    HRESULT STDMETHODCALLTYPE put_Serialisation(BSTR v) override;
    HRESULT STDMETHODCALLTYPE get_BytesPerSecond(LONG* r) override;
    HRESULT STDMETHODCALLTYPE get_WMAPrxFile(BSTR* r) override;
    HRESULT STDMETHODCALLTYPE put_WMAPrxFile(BSTR v) override;
    HRESULT STDMETHODCALLTYPE ReadFromAudioFile(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }

private:
    ~FormatObject() override = default;
};

} // namespace orv::testing
