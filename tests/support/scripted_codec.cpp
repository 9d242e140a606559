#include "support/scripted_codec.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/class_factory.h"
#include "orvcom/text.h"
#include "outside/audio_codec_component.h"

namespace orv::testing {

CodecScript& Codec() {
    static CodecScript script;
    return script;
}

namespace {

class ScriptedCodec final : public com::ComObject<IAudioCodecComponent, IMpegLayerChoice> {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        if (riid == IID_IMpegLayerChoice && !Codec().choosesLayer) {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        return ComObject::QueryInterface(riid, ppv);
    }
    HRESULT STDMETHODCALLTYPE put_MpegLayer(LONG layer) override {
        const HRESULT status = Codec().Answer(CallText("put_MpegLayer", layer));
        if (SUCCEEDED(status))
            mpegLayer_ = layer;
        return status;
    }
    HRESULT STDMETHODCALLTYPE OpenFile(BSTR path, LONG option1, LONG option2) override {
        return Codec().Answer(
            CallText("OpenFile", com::Utf16ToUtf8(com::BstrView(path)), option1, option2));
    }
    HRESULT STDMETHODCALLTYPE CloseFile() override { return Codec().Answer("CloseFile"); }
    HRESULT STDMETHODCALLTYPE SupportsMpegBitRate(LONG sampleRate, LONG bitRate, LONG channels,
                                                  VARIANT_BOOL* result) override {
        return Question(CallText("SupportsMpegBitRate", sampleRate, bitRate, channels),
                        {true, sampleRate, bitRate, channels, mpegLayer_}, result);
    }
    HRESULT STDMETHODCALLTYPE SupportsOggBitRate(LONG sampleRate, LONG channels, LONG bitRate,
                                                 LONG option1, LONG option2,
                                                 VARIANT_BOOL* result) override {
        const std::string call =
            CallText("SupportsOggBitRate", sampleRate, channels, bitRate, option1, option2);
        // Both options are reserved: a caller that sets one gets no answer.
        if (option1 != 0 || option2 != 0) {
            Codec().calls.push_back(call);
            return E_INVALIDARG;
        }
        return Question(call, {false, sampleRate, bitRate, channels}, result);
    }
    HRESULT STDMETHODCALLTYPE SetMpegEncoding(LONG sampleRate, LONG bitRate,
                                              LONG channels) override {
        return Codec().Answer(CallText("SetMpegEncoding", sampleRate, bitRate, channels));
    }
    HRESULT STDMETHODCALLTYPE SetOggEncoding(LONG sampleRate, LONG channels, LONG bitRate,
                                             LONG option1, LONG option2,
                                             VARIANT_BOOL option3) override {
        return Codec().Answer(
            CallText("SetOggEncoding", sampleRate, channels, bitRate, option1, option2, option3));
    }
    HRESULT STDMETHODCALLTYPE get_StreamSampleRate(LONG* result) override {
        return Read("get_StreamSampleRate", Codec().streamSampleRate, result);
    }
    HRESULT STDMETHODCALLTYPE get_IsOpen(VARIANT_BOOL* result) override {
        return Read("get_IsOpen", Codec().isOpen, result);
    }
    HRESULT STDMETHODCALLTYPE get_StreamChannels(LONG* result) override {
        return Read("get_StreamChannels", Codec().streamChannels, result);
    }
    HRESULT STDMETHODCALLTYPE get_StreamBitRate(LONG* result) override {
        return Read("get_StreamBitRate", Codec().streamBitRate, result);
    }
    HRESULT STDMETHODCALLTYPE get_StreamFormatTag(LONG* result) override {
        return Read("get_StreamFormatTag", Codec().streamFormatTag, result);
    }
    HRESULT STDMETHODCALLTYPE put_OpenOption(VARIANT_BOOL value) override {
        return Codec().Answer(CallText("put_OpenOption", value));
    }

private:
    static HRESULT Question(const std::string& call, const BitRateQuestion& question,
                            VARIANT_BOOL* result) {
        *result = VARIANT_FALSE;
        Codec().asked.push_back(question);
        const HRESULT status = Codec().Answer(call);
        if (SUCCEEDED(status))
            *result = Codec().accepts(question) ? VARIANT_TRUE : VARIANT_FALSE;
        return status;
    }
    template <class T> static HRESULT Read(const char* call, T value, T* result) {
        *result = T{};
        const HRESULT status = Codec().Answer(call);
        if (SUCCEEDED(status))
            *result = value;
        return status;
    }

    LONG mpegLayer_ = 0;
    CountedIn<CodecScript> counted_{Codec()};
};

} // namespace

HRESULT CreateScriptedCodec(REFIID riid, void** ppv) {
    return com::CreateInstanceOf<ScriptedCodec>(riid, ppv);
}

} // namespace orv::testing
