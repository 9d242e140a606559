#include "failing_components.h"

#include "fault_plan.h"
#include "orvcom/com_object.h"
#include "orvcom/runtime.h"
#include "outside/create.h"

#include <string>

namespace orv::faults {

namespace {

// The stand-ins' own class identifiers; their ProgIDs are the real ones.
constexpr CLSID CLSID_FailingCodec = {
    0x6F1D2C01, 0x5A8E, 0x4C3B, {0x9E, 0x41, 0x0B, 0x7A, 0x12, 0x33, 0x54, 0x01}};
constexpr CLSID CLSID_FailingProfiles = {
    0x6F1D2C02, 0x5A8E, 0x4C3B, {0x9E, 0x41, 0x0B, 0x7A, 0x12, 0x33, 0x54, 0x02}};
constexpr CLSID CLSID_FailingFiles = {
    0x6F1D2C03, 0x5A8E, 0x4C3B, {0x9E, 0x41, 0x0B, 0x7A, 0x12, 0x33, 0x54, 0x03}};
constexpr CLSID CLSID_FailingTexts = {
    0x6F1D2C04, 0x5A8E, 0x4C3B, {0x9E, 0x41, 0x0B, 0x7A, 0x12, 0x33, 0x54, 0x04}};
constexpr CLSID CLSID_FailingLists = {
    0x6F1D2C05, 0x5A8E, 0x4C3B, {0x9E, 0x41, 0x0B, 0x7A, 0x12, 0x33, 0x54, 0x05}};

// The wrapped real component and the live count; calls pass through Forward.
// More names further interfaces of the component that the stand-in offers too.
template <class Derived, class Interface, const CLSID& RealClass, const char* Name, class... More>
class Failing : public com::ComObject<Interface, More...> {
public:
    Failing() { ++Plan().alive; }
    ~Failing() override { --Plan().alive; }

    // The creation step, then the real component; null when either fails.
    static HRESULT Create(REFIID riid, void** ppv) {
        *ppv = nullptr;
        if (const HRESULT hr = Plan().Step(std::string(Name) + ".create"); FAILED(hr))
            return hr;
        auto object = com::MakeObject<Derived>();
        if (const HRESULT hr =
                CoCreateInstance(RealClass, nullptr, CLSCTX_INPROC_SERVER,
                                 com::InterfaceId<Interface>(), object->real_.put_void());
            FAILED(hr))
            return hr;
        return object->QueryInterface(riid, ppv);
    }

protected:
    template <class Call> HRESULT Forward(const std::string& operation, Call call) {
        if (const HRESULT hr = Plan().Step(std::string(Name) + "." + operation); FAILED(hr))
            return hr;
        return call(*real_);
    }
    // A failing call leaves its out parameter empty, as every COM call does.
    template <class T, class Call>
    HRESULT ForwardOut(const std::string& operation, T* out, Call call) {
        if (out)
            *out = T{};
        return Forward(operation, call);
    }

private:
    com::ComPtr<Interface> real_;
};

std::string Number(LONG value) {
    return std::to_string(value);
}

constexpr char CodecName[] = "Codec";
class FailingCodec final : public Failing<FailingCodec, IAudioCodecComponent,
                                          CLSID_AudioCodecComponent, CodecName, IMpegLayerChoice> {
public:
    HRESULT STDMETHODCALLTYPE put_MpegLayer(LONG layer) override {
        return Forward("put_MpegLayer",
                       [&](auto& c) { return outside::ChooseMpegLayer(c, layer); });
    }
    HRESULT STDMETHODCALLTYPE OpenFile(BSTR path, LONG option1, LONG option2) override {
        return Forward("OpenFile", [&](auto& c) { return c.OpenFile(path, option1, option2); });
    }
    HRESULT STDMETHODCALLTYPE CloseFile() override {
        return Forward("CloseFile", [&](auto& c) { return c.CloseFile(); });
    }
    // The bit rate is part of the step's name, so that a test knows which
    // question failed.
    HRESULT STDMETHODCALLTYPE SupportsMpegBitRate(LONG sampleRate, LONG bitRate, LONG channels,
                                                  VARIANT_BOOL* result) override {
        return ForwardOut("SupportsMpegBitRate " + Number(bitRate), result, [&](auto& c) {
            return c.SupportsMpegBitRate(sampleRate, bitRate, channels, result);
        });
    }
    HRESULT STDMETHODCALLTYPE SupportsOggBitRate(LONG sampleRate, LONG channels, LONG bitRate,
                                                 LONG option1, LONG option2,
                                                 VARIANT_BOOL* result) override {
        return ForwardOut("SupportsOggBitRate " + Number(bitRate), result, [&](auto& c) {
            return c.SupportsOggBitRate(sampleRate, channels, bitRate, option1, option2, result);
        });
    }
    HRESULT STDMETHODCALLTYPE SetMpegEncoding(LONG sampleRate, LONG bitRate,
                                              LONG channels) override {
        return Forward("SetMpegEncoding",
                       [&](auto& c) { return c.SetMpegEncoding(sampleRate, bitRate, channels); });
    }
    HRESULT STDMETHODCALLTYPE SetOggEncoding(LONG sampleRate, LONG channels, LONG bitRate,
                                             LONG option1, LONG option2,
                                             VARIANT_BOOL option3) override {
        return Forward("SetOggEncoding", [&](auto& c) {
            return c.SetOggEncoding(sampleRate, channels, bitRate, option1, option2, option3);
        });
    }
    HRESULT STDMETHODCALLTYPE get_StreamSampleRate(LONG* result) override {
        return ForwardOut("StreamSampleRate", result,
                          [&](auto& c) { return c.get_StreamSampleRate(result); });
    }
    HRESULT STDMETHODCALLTYPE get_IsOpen(VARIANT_BOOL* result) override {
        return ForwardOut("IsOpen", result, [&](auto& c) { return c.get_IsOpen(result); });
    }
    HRESULT STDMETHODCALLTYPE get_StreamChannels(LONG* result) override {
        return ForwardOut("StreamChannels", result,
                          [&](auto& c) { return c.get_StreamChannels(result); });
    }
    HRESULT STDMETHODCALLTYPE get_StreamBitRate(LONG* result) override {
        return ForwardOut("StreamBitRate", result,
                          [&](auto& c) { return c.get_StreamBitRate(result); });
    }
    HRESULT STDMETHODCALLTYPE get_StreamFormatTag(LONG* result) override {
        return ForwardOut("StreamFormatTag", result,
                          [&](auto& c) { return c.get_StreamFormatTag(result); });
    }
    HRESULT STDMETHODCALLTYPE put_OpenOption(VARIANT_BOOL value) override {
        return Forward("OpenOption", [&](auto& c) { return c.put_OpenOption(value); });
    }
};

constexpr char ProfilesName[] = "Profiles";
class FailingProfiles final : public Failing<FailingProfiles, IWmaProfileComponent,
                                             CLSID_WmaProfileComponent, ProfilesName> {
public:
    HRESULT STDMETHODCALLTYPE LoadProfileFile(BSTR path) override {
        return Forward("LoadProfileFile", [&](auto& c) { return c.LoadProfileFile(path); });
    }
    HRESULT STDMETHODCALLTYPE get_ProfileChannels(LONG* result) override {
        return ForwardOut("ProfileChannels", result,
                          [&](auto& c) { return c.get_ProfileChannels(result); });
    }
    HRESULT STDMETHODCALLTYPE get_ProfileSampleRate(LONG* result) override {
        return ForwardOut("ProfileSampleRate", result,
                          [&](auto& c) { return c.get_ProfileSampleRate(result); });
    }
    HRESULT STDMETHODCALLTYPE get_ProfileBitRate(LONG* result) override {
        return ForwardOut("ProfileBitRate", result,
                          [&](auto& c) { return c.get_ProfileBitRate(result); });
    }
    HRESULT STDMETHODCALLTYPE get_ProfileBitsPerSample(LONG* result) override {
        return ForwardOut("ProfileBitsPerSample", result,
                          [&](auto& c) { return c.get_ProfileBitsPerSample(result); });
    }
    HRESULT STDMETHODCALLTYPE get_ProfileDescription(BSTR* result) override {
        return ForwardOut("ProfileDescription", result,
                          [&](auto& c) { return c.get_ProfileDescription(result); });
    }
    HRESULT STDMETHODCALLTYPE SelectProfile(LONG number) override {
        return Forward("SelectProfile", [&](auto& c) { return c.SelectProfile(number); });
    }
    HRESULT STDMETHODCALLTYPE get_ProfileCount(LONG* result) override {
        return ForwardOut("ProfileCount", result,
                          [&](auto& c) { return c.get_ProfileCount(result); });
    }
    HRESULT STDMETHODCALLTYPE get_ProfileName(BSTR* result) override {
        return ForwardOut("ProfileName", result,
                          [&](auto& c) { return c.get_ProfileName(result); });
    }
};

constexpr char FilesName[] = "Files";
class FailingFiles final
    : public Failing<FailingFiles, IFileServices, CLSID_FileServices, FilesName> {
public:
    // By reference: the callee may replace the caller's text only on success.
    HRESULT STDMETHODCALLTYPE FileExists(BSTR* path, VARIANT_BOOL* result) override {
        return ForwardOut("FileExists", result,
                          [&](auto& c) { return c.FileExists(path, result); });
    }
    HRESULT STDMETHODCALLTYPE FileSize(BSTR path, DOUBLE* result) override {
        return ForwardOut("FileSize", result, [&](auto& c) { return c.FileSize(path, result); });
    }
    HRESULT STDMETHODCALLTYPE FileExtension(BSTR path, BSTR* result) override {
        return ForwardOut("FileExtension", result,
                          [&](auto& c) { return c.FileExtension(path, result); });
    }
};

constexpr char TextsName[] = "Texts";
class FailingTexts final
    : public Failing<FailingTexts, ITextServices, CLSID_TextServices, TextsName> {
public:
    HRESULT STDMETHODCALLTYPE SetKeyValue(BSTR* text, BSTR* key, BSTR* value, BSTR* joiner,
                                          LONG* option, BSTR* separator, BSTR* result) override {
        return ForwardOut("SetKeyValue", result, [&](auto& c) {
            return c.SetKeyValue(text, key, value, joiner, option, separator, result);
        });
    }
    HRESULT STDMETHODCALLTYPE ReadToken(BSTR* text, LONG* start, BSTR* delimiter, LONG* found,
                                        LONG* option1, LONG* option2, BSTR* result) override {
        return ForwardOut("ReadToken", result, [&](auto& c) {
            return c.ReadToken(text, start, delimiter, found, option1, option2, result);
        });
    }
    HRESULT STDMETHODCALLTYPE DecodeValue(BSTR* value, BSTR* result) override {
        return ForwardOut("DecodeValue", result,
                          [&](auto& c) { return c.DecodeValue(value, result); });
    }
    HRESULT STDMETHODCALLTYPE NoteStep(BSTR label) override {
        return Forward("NoteStep", [&](auto& c) { return c.NoteStep(label); });
    }
};

constexpr char ListsName[] = "Lists";
class FailingLists final
    : public Failing<FailingLists, IListControlServices, CLSID_ListControlServices, ListsName> {
public:
    HRESULT STDMETHODCALLTYPE FindItemData(forms::ComboBox* list, LONG value,
                                           LONG* position) override {
        return ForwardOut("FindItemData", position,
                          [&](auto& c) { return c.FindItemData(list, value, position); });
    }
};

} // namespace

ProvidersModule::ProvidersModule() {
    testing::RegisterModule(testing::ProvidersPath());
}

FailingComponents::FailingComponents()
    : codec_(ProgID_AudioCodecComponent, CLSID_FailingCodec, FailingCodec::Create),
      profiles_(ProgID_WmaProfileComponent, CLSID_FailingProfiles, FailingProfiles::Create),
      files_(ProgID_FileServices, CLSID_FailingFiles, FailingFiles::Create),
      texts_(ProgID_TextServices, CLSID_FailingTexts, FailingTexts::Create),
      lists_(ProgID_ListControlServices, CLSID_FailingLists, FailingLists::Create) {}

} // namespace orv::faults
