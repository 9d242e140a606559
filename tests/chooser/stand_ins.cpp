#include "stand_ins.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/class_factory.h"
#include "orvcom/text.h"
#include "outside/create.h"
#include "providers/provider_classes.h"

#include <algorithm>

namespace orv::testing {

CodecScript& Codec() {
    static CodecScript script;
    return script;
}
ProfileScript& Profiles() {
    static ProfileScript script;
    return script;
}
StepScript& Steps() {
    static StepScript script;
    return script;
}

namespace {

class ScriptedCodec final : public com::ComObject<IAudioCodecComponent> {
public:
    ScriptedCodec() { ++Codec().instances; }

    HRESULT STDMETHODCALLTYPE SupportsMpegBitRate(LONG sampleRate, LONG bitRate, LONG channels,
                                                  VARIANT_BOOL* result) override {
        return Answer({true, sampleRate, bitRate, channels}, result);
    }
    HRESULT STDMETHODCALLTYPE SupportsOggBitRate(LONG sampleRate, LONG channels, LONG bitRate,
                                                 LONG option1, LONG option2,
                                                 VARIANT_BOOL* result) override {
        if (option1 != 0 || option2 != 0)
            return E_INVALIDARG;
        return Answer({false, sampleRate, bitRate, channels}, result);
    }
    HRESULT STDMETHODCALLTYPE OpenFile(BSTR, LONG, LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CloseFile() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetMpegEncoding(LONG, LONG, LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetOggEncoding(LONG, LONG, LONG, LONG, LONG, VARIANT_BOOL) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE get_StreamSampleRate(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_IsOpen(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_StreamChannels(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_StreamBitRate(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_StreamFormatTag(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_OpenOption(VARIANT_BOOL) override { return E_NOTIMPL; }

private:
    static HRESULT Answer(const BitRateQuestion& question, VARIANT_BOOL* result) {
        Codec().asked.push_back(question);
        if (Codec().fails(question))
            return E_FAIL;
        *result = Codec().accepts(question) ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
};

class ScriptedProfiles final : public com::ComObject<IWmaProfileComponent> {
public:
    HRESULT STDMETHODCALLTYPE LoadProfileFile(BSTR path) override {
        Note("load " + com::Utf16ToUtf8(com::BstrView(path)));
        return Profiles().loadFails ? E_FAIL : S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_ProfileCount(LONG* result) override {
        Note("count");
        *result = static_cast<LONG>(Profiles().profiles.size());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SelectProfile(LONG number) override {
        Note("select " + std::to_string(number));
        const auto& failing = Profiles().failingSelections;
        if (number < 1 || number > static_cast<LONG>(Profiles().profiles.size()) ||
            std::find(failing.begin(), failing.end(), number) != failing.end())
            return E_INVALIDARG;
        selected_ = number;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_ProfileName(BSTR* result) override {
        Note("name");
        return Text(&Profile::name, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileDescription(BSTR* result) override {
        Note("description");
        return Text(&Profile::description, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileSampleRate(LONG* result) override {
        Note("rate");
        return Number(&Profile::sampleRate, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileChannels(LONG* result) override {
        Note("channels");
        return Number(&Profile::channels, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileBitRate(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE get_ProfileBitsPerSample(LONG*) override { return E_NOTIMPL; }

private:
    static void Note(std::string call) { Profiles().calls.push_back(std::move(call)); }
    HRESULT Text(std::u16string Profile::*field, BSTR* result) const {
        if (selected_ == 0)
            return E_UNEXPECTED;
        *result = com::AllocBstr(Profiles().profiles[selected_ - 1].*field);
        return S_OK;
    }
    HRESULT Number(LONG Profile::*field, LONG* result) const {
        if (selected_ == 0)
            return E_UNEXPECTED;
        *result = Profiles().profiles[selected_ - 1].*field;
        return S_OK;
    }
    LONG selected_ = 0;
};

// Only NoteStep is asked of the text service by the dialog.
class RecordingTexts final : public com::ComObject<ITextServices> {
public:
    HRESULT STDMETHODCALLTYPE NoteStep(BSTR label) override {
        Steps().notes.emplace_back(com::BstrView(label));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetKeyValue(BSTR*, BSTR*, BSTR*, BSTR*, LONG*, BSTR*,
                                          BSTR*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE ReadToken(BSTR*, LONG*, BSTR*, LONG*, LONG*, LONG*, BSTR*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE DecodeValue(BSTR*, BSTR*) override { return E_NOTIMPL; }
};

} // namespace

StandIns::StandIns(Choice choice)
    : texts_(ProgID_TextServices, CLSID_TextServices,
             choice.realServices ? providers::CreateTextServices
                                 : com::CreateInstanceOf<RecordingTexts>),
      lists_(ProgID_ListControlServices, CLSID_ListControlServices,
             providers::CreateListControlServices) {
    Codec() = CodecScript();
    Profiles() = ProfileScript();
    Steps() = StepScript();
    if (choice.realServices)
        files_.emplace(ProgID_FileServices, CLSID_FileServices, providers::CreateFileServices);
    if (choice.codec)
        codec_.emplace(ProgID_AudioCodecComponent, CLSID_AudioCodecComponent,
                       com::CreateInstanceOf<ScriptedCodec>);
    if (choice.profiles)
        profiles_.emplace(ProgID_WmaProfileComponent, CLSID_WmaProfileComponent,
                          com::CreateInstanceOf<ScriptedProfiles>);
}

} // namespace orv::testing
