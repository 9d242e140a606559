// The creatable CAudioFormat: the _CAudioFormat vtable and its dispatch
// twin, the Edited event source and the error-information boundary around
// format::AudioFormat.
#pragma once

#include "format/audio_format.h"
#include "format/chooser_flags.h"
#include "orvcom/com_object.h"
#include "orvcom/event_connections.h"

namespace orv::component {

class AudioFormatObject final
    : public com::ComObject<_CAudioFormat, IConnectionPointContainer, ISupportErrorInfo>,
      public format::ChooserFlagsAccess {
public:
    AudioFormatObject();

    // A new object with the defaults of a fresh CAudioFormat.
    static com::ComPtr<_CAudioFormat> Create();
    static HRESULT CreateInstance(REFIID riid, void** ppv);

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* pctinfo) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames,
                                            LCID lcid, DISPID* rgDispId) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags,
                                     DISPPARAMS* pDispParams, VARIANT* pVarResult,
                                     EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

    // _CAudioFormat
    HRESULT STDMETHODCALLTYPE get_Edited(VARIANT_BOOL* result) override;
    HRESULT STDMETHODCALLTYPE put_Edited(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_FormatType(enFormatType* result) override;
    HRESULT STDMETHODCALLTYPE put_FormatType(enFormatType value) override;
    HRESULT STDMETHODCALLTYPE get_InhibitEvents(VARIANT_BOOL* result) override;
    HRESULT STDMETHODCALLTYPE put_InhibitEvents(VARIANT_BOOL value) override;
    HRESULT STDMETHODCALLTYPE get_WMAProfile(enWMAProfiles* result) override;
    HRESULT STDMETHODCALLTYPE put_WMAProfile(enWMAProfiles value) override;
    HRESULT STDMETHODCALLTYPE get_SampleRate(enFrequency* result) override;
    HRESULT STDMETHODCALLTYPE put_SampleRate(enFrequency value) override;
    HRESULT STDMETHODCALLTYPE get_Channels(enChannels* result) override;
    HRESULT STDMETHODCALLTYPE put_Channels(enChannels value) override;
    HRESULT STDMETHODCALLTYPE get_BitRate(enBitRate* result) override;
    HRESULT STDMETHODCALLTYPE put_BitRate(enBitRate value) override;
    HRESULT STDMETHODCALLTYPE get_BitsPerSample(SHORT* result) override;
    HRESULT STDMETHODCALLTYPE put_BitsPerSample(SHORT value) override;
    HRESULT STDMETHODCALLTYPE get_WAVFormatTag(enWAVFormatTags* result) override;
    HRESULT STDMETHODCALLTYPE put_WAVFormatTag(enWAVFormatTags value) override;
    HRESULT STDMETHODCALLTYPE get_UserData(VARIANT* result) override;
    HRESULT STDMETHODCALLTYPE put_UserData(VARIANT value) override;
    HRESULT STDMETHODCALLTYPE get_description(BSTR* result) override;
    HRESULT STDMETHODCALLTYPE ShowFormatChooser(enFormatType AllowedFormatTypes,
                                                enFormatChooserFlags Flags,
                                                VARIANT_BOOL* result) override;
    HRESULT STDMETHODCALLTYPE Merge(_CAudioFormat* oMergeFrom) override;
    HRESULT STDMETHODCALLTYPE Copy(_CAudioFormat** result) override;
    HRESULT STDMETHODCALLTYPE get_Serialisation(BSTR* result) override;
    HRESULT STDMETHODCALLTYPE put_Serialisation(BSTR value) override;
    HRESULT STDMETHODCALLTYPE get_BytesPerSecond(LONG* result) override;
    HRESULT STDMETHODCALLTYPE get_WMAPrxFile(BSTR* result) override;
    HRESULT STDMETHODCALLTYPE put_WMAPrxFile(BSTR value) override;
    HRESULT STDMETHODCALLTYPE ReadFromAudioFile(BSTR Filename, VARIANT_BOOL* result) override;

    // IConnectionPointContainer
    HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** ppEnum) override;
    HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) override;

    // ISupportErrorInfo
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override;

    // ChooserFlagsAccess
    LONG ChooserFlags() const override { return format_.ChooserFlags(); }
    void StoreChooserFlags(LONG flags) override { format_.SetChooserFlags(flags); }

private:
    ~AudioFormatObject() override = default;

    void RaiseEdited(VARIANT_BOOL value);

    // Runs body as one call of a host: the object stays alive through any
    // event it raises, and a failure becomes a status plus error information.
    template <class Body> HRESULT Call(Body&& body);
    // The same for a call with an out parameter, which is null on failure.
    template <class T, class Body> HRESULT Read(T* result, Body&& body);

    com::EventConnections connections_;
    format::AudioFormat format_;
};

} // namespace orv::component
