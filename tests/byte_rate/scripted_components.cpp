#include "scripted_components.h"

#include "orvcom/class_factory.h"
#include "orvcom/text.h"
#include "outside/audio_codec_component.h"
#include "outside/file_services.h"
#include "outside/wma_profile_component.h"

namespace orv::byte_rate_test {

namespace {

std::string Call(const char* name, std::initializer_list<LONG> arguments) {
    std::string text = std::string(name) + "(";
    for (auto it = arguments.begin(); it != arguments.end(); ++it)
        text += (it == arguments.begin() ? "" : ", ") + std::to_string(*it);
    return text + ")";
}

// Records the call and gives the scripted status of the operation.
HRESULT Answer(Script& script, const char* name, std::string call) {
    script.calls.push_back(std::move(call));
    return script.failing.count(name) ? E_FAIL : S_OK;
}

HRESULT Read(Script& script, const char* name, LONG value, LONG* result) {
    const HRESULT status = Answer(script, name, name);
    *result = SUCCEEDED(status) ? value : 0;
    return status;
}

template <class Interface> class Counted : public com::ComObject<Interface> {
public:
    explicit Counted(Script& script) : script_(script) {
        ++script_.created;
        ++script_.alive;
    }
    ~Counted() override { --script_.alive; }

private:
    Script& script_;
};

class ScriptedCodec final : public Counted<IAudioCodecComponent> {
public:
    ScriptedCodec() : Counted(Codec()) {}

    HRESULT STDMETHODCALLTYPE SetOggEncoding(LONG sampleRate, LONG channels, LONG bitRate,
                                             LONG option1, LONG option2,
                                             VARIANT_BOOL option3) override {
        return Answer(
            Codec(), "SetOggEncoding",
            Call("SetOggEncoding", {sampleRate, channels, bitRate, option1, option2, option3}));
    }
    HRESULT STDMETHODCALLTYPE SetMpegEncoding(LONG sampleRate, LONG bitRate,
                                              LONG channels) override {
        return Answer(Codec(), "SetMpegEncoding",
                      Call("SetMpegEncoding", {sampleRate, bitRate, channels}));
    }
    HRESULT STDMETHODCALLTYPE get_StreamBitRate(LONG* result) override {
        return Read(Codec(), "StreamBitRate", Codec().streamBitRate, result);
    }

    // Not part of a byte rate: a call to any of these is recorded so that it shows.
    HRESULT STDMETHODCALLTYPE OpenFile(BSTR, LONG, LONG) override { return Unexpected("OpenFile"); }
    HRESULT STDMETHODCALLTYPE CloseFile() override { return Unexpected("CloseFile"); }
    HRESULT STDMETHODCALLTYPE SupportsMpegBitRate(LONG, LONG, LONG, VARIANT_BOOL*) override {
        return Unexpected("SupportsMpegBitRate");
    }
    HRESULT STDMETHODCALLTYPE SupportsOggBitRate(LONG, LONG, LONG, LONG, LONG,
                                                 VARIANT_BOOL*) override {
        return Unexpected("SupportsOggBitRate");
    }
    HRESULT STDMETHODCALLTYPE get_StreamSampleRate(LONG*) override {
        return Unexpected("StreamSampleRate");
    }
    HRESULT STDMETHODCALLTYPE get_IsOpen(VARIANT_BOOL*) override { return Unexpected("IsOpen"); }
    HRESULT STDMETHODCALLTYPE get_StreamChannels(LONG*) override {
        return Unexpected("StreamChannels");
    }
    HRESULT STDMETHODCALLTYPE get_StreamFormatTag(LONG*) override {
        return Unexpected("StreamFormatTag");
    }
    HRESULT STDMETHODCALLTYPE put_OpenOption(VARIANT_BOOL) override {
        return Unexpected("OpenOption");
    }

private:
    static HRESULT Unexpected(const char* name) {
        Codec().calls.push_back(name);
        return E_NOTIMPL;
    }
};

class ScriptedProfiles final : public Counted<IWmaProfileComponent> {
public:
    ScriptedProfiles() : Counted(Profiles()) {}

    HRESULT STDMETHODCALLTYPE LoadProfileFile(BSTR path) override {
        const std::u16string_view text(path ? path : u"", SysStringLen(path));
        return Answer(Profiles(), "LoadProfileFile",
                      "LoadProfileFile(" + com::Utf16ToUtf8(text) + ")");
    }
    HRESULT STDMETHODCALLTYPE SelectProfile(LONG number) override {
        return Answer(Profiles(), "SelectProfile", Call("SelectProfile", {number}));
    }
    HRESULT STDMETHODCALLTYPE get_ProfileSampleRate(LONG* result) override {
        return Read(Profiles(), "ProfileSampleRate", Profiles().sampleRate, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileChannels(LONG* result) override {
        return Read(Profiles(), "ProfileChannels", Profiles().channels, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileBitRate(LONG* result) override {
        return Read(Profiles(), "ProfileBitRate", Profiles().bitRate, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileBitsPerSample(LONG* result) override {
        return Read(Profiles(), "ProfileBitsPerSample", Profiles().bitsPerSample, result);
    }
    HRESULT STDMETHODCALLTYPE get_ProfileDescription(BSTR*) override {
        return Unexpected("ProfileDescription");
    }
    HRESULT STDMETHODCALLTYPE get_ProfileCount(LONG*) override {
        return Unexpected("ProfileCount");
    }
    HRESULT STDMETHODCALLTYPE get_ProfileName(BSTR*) override { return Unexpected("ProfileName"); }

private:
    static HRESULT Unexpected(const char* name) {
        Profiles().calls.push_back(name);
        return E_NOTIMPL;
    }
};

class FindingFiles final : public com::ComObject<IFileServices> {
public:
    HRESULT STDMETHODCALLTYPE FileExists(BSTR*, VARIANT_BOOL* result) override {
        *result = VARIANT_TRUE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE FileSize(BSTR, DOUBLE*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE FileExtension(BSTR, BSTR*) override { return E_NOTIMPL; }
};

} // namespace

CodecScript& Codec() {
    static CodecScript script;
    return script;
}

ProfileScript& Profiles() {
    static ProfileScript script;
    return script;
}

InstalledStandIns::InstalledStandIns(bool codec, bool profiles)
    : files_(ProgID_FileServices, CLSID_FileServices, &com::CreateInstanceOf<FindingFiles>) {
    Codec() = {};
    Profiles() = {};
    if (codec)
        codec_.emplace(ProgID_AudioCodecComponent, CLSID_AudioCodecComponent,
                       &com::CreateInstanceOf<ScriptedCodec>);
    if (profiles)
        profiles_.emplace(ProgID_WmaProfileComponent, CLSID_WmaProfileComponent,
                          &com::CreateInstanceOf<ScriptedProfiles>);
}

} // namespace orv::byte_rate_test
