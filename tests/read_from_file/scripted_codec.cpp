#include "scripted_codec.h"

#include "orvcom/class_factory.h"
#include "orvcom/com_error.h"
#include "orvcom/text.h"
#include "outside/audio_codec_component.h"

namespace orv::testing {

CodecScript& Codec() {
    static CodecScript script;
    return script;
}

namespace {

class ScriptedCodec final : public com::ComObject<IAudioCodecComponent> {
public:
    ScriptedCodec() { ++Codec().instancesCreated; }

    HRESULT STDMETHODCALLTYPE OpenFile(BSTR path, LONG option1, LONG option2) override {
        const std::string call =
            "OpenFile(" +
            com::Utf16ToUtf8(path ? std::u16string_view(path, SysStringLen(path))
                                  : std::u16string_view()) +
            "," + std::to_string(option1) + "," + std::to_string(option2) + ")";
        if (HRESULT hr = Called(call); FAILED(hr))
            return hr;
        return Codec().openResult == S_OK ? S_OK : com::Guarded(u"ScriptedCodec", [] {
            throw com::ComError(Codec().openResult, u"scripted open failure");
        });
    }
    HRESULT STDMETHODCALLTYPE CloseFile() override { return Called("CloseFile"); }
    HRESULT STDMETHODCALLTYPE SupportsMpegBitRate(LONG, LONG, LONG, VARIANT_BOOL*) override {
        return Called("SupportsMpegBitRate");
    }
    HRESULT STDMETHODCALLTYPE SupportsOggBitRate(LONG, LONG, LONG, LONG, LONG,
                                                 VARIANT_BOOL*) override {
        return Called("SupportsOggBitRate");
    }
    HRESULT STDMETHODCALLTYPE SetMpegEncoding(LONG, LONG, LONG) override {
        return Called("SetMpegEncoding");
    }
    HRESULT STDMETHODCALLTYPE SetOggEncoding(LONG, LONG, LONG, LONG, LONG, VARIANT_BOOL) override {
        return Called("SetOggEncoding");
    }
    HRESULT STDMETHODCALLTYPE get_StreamSampleRate(LONG* result) override {
        return Answer("get_StreamSampleRate", Codec().sampleRate, result);
    }
    HRESULT STDMETHODCALLTYPE get_IsOpen(VARIANT_BOOL* result) override {
        return Answer("get_IsOpen", Codec().isOpen, result);
    }
    HRESULT STDMETHODCALLTYPE get_StreamChannels(LONG* result) override {
        return Answer("get_StreamChannels", Codec().channels, result);
    }
    HRESULT STDMETHODCALLTYPE get_StreamBitRate(LONG* result) override {
        return Answer("get_StreamBitRate", Codec().bitRate, result);
    }
    HRESULT STDMETHODCALLTYPE get_StreamFormatTag(LONG* result) override {
        return Answer("get_StreamFormatTag", Codec().formatTag, result);
    }
    HRESULT STDMETHODCALLTYPE put_OpenOption(VARIANT_BOOL value) override {
        return Called("put_OpenOption(" + std::to_string(value) + ")");
    }

private:
    static HRESULT Called(const std::string& call) {
        Codec().calls.push_back(call);
        const std::string name = call.substr(0, call.find('('));
        if (name != Codec().failingCall)
            return S_OK;
        return com::Guarded(u"ScriptedCodec", [&] {
            throw com::ComError(Codec().failure, u"scripted failure of " + com::Utf8ToUtf16(name));
        });
    }
    template <class T> static HRESULT Answer(const std::string& call, T value, T* result) {
        *result = T{};
        const HRESULT hr = Called(call);
        if (SUCCEEDED(hr))
            *result = value;
        return hr;
    }
};

} // namespace

HRESULT CreateScriptedCodec(REFIID riid, void** ppv) {
    return com::CreateInstanceOf<ScriptedCodec>(riid, ppv);
}

} // namespace orv::testing
