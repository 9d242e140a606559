#include "format_fixture.h"
#include "orvane/interface_id.h"
#include "orvcom/com_object.h"

namespace orv::testing {

namespace {

class UnreadableFormat final : public com::ComObject<_CAudioFormat> {
public:
    explicit UnreadableFormat(HRESULT failure) : failure_(failure) {}

    HRESULT STDMETHODCALLTYPE get_Serialisation(BSTR* result) override {
        *result = nullptr;
        return failure_;
    }

    // clang-format off
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Edited(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Edited(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_FormatType(enFormatType*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_FormatType(enFormatType) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_InhibitEvents(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_InhibitEvents(VARIANT_BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_WMAProfile(enWMAProfiles*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_WMAProfile(enWMAProfiles) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_SampleRate(enFrequency*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_SampleRate(enFrequency) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_Channels(enChannels*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Channels(enChannels) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_BitRate(enBitRate*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_BitRate(enBitRate) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_BitsPerSample(SHORT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_BitsPerSample(SHORT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_WAVFormatTag(enWAVFormatTags*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_WAVFormatTag(enWAVFormatTags) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_UserData(VARIANT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_UserData(VARIANT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_description(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ShowFormatChooser(enFormatType, enFormatChooserFlags, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Merge(_CAudioFormat*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Copy(_CAudioFormat**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_Serialisation(BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_BytesPerSecond(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_WMAPrxFile(BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_WMAPrxFile(BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ReadFromAudioFile(BSTR, VARIANT_BOOL*) override { return E_NOTIMPL; }
    // clang-format on

private:
    ~UnreadableFormat() override = default;

    HRESULT failure_;
};

} // namespace

com::ComPtr<_CAudioFormat> CreateUnreadableFormat(HRESULT failure) {
    return com::ComPtr<_CAudioFormat>::attach(new UnreadableFormat(failure));
}

} // namespace orv::testing
