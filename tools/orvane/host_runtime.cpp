#include "host_runtime.h"

#include "error_text.h"
#include "exit_status.h"
#include "orvcom/com_error.h"
#include "orvcom/runtime.h"
#include "orvcom/text.h"
#include "outside/audio_codec_component.h"
#include "outside/wma_profile_component.h"

namespace orv::cli {

namespace {

void RequireCreated(const char16_t* progId, HRESULT status) {
    if (SUCCEEDED(status))
        return;
    const std::string name = orv::com::Utf16ToUtf8(progId);
    if (status == CO_E_CLASSSTRING || status == REGDB_E_CLASSNOTREG)
        throw CliError(ExitStatus::ComponentFailure,
                       name + " is not registered; run `orvane register`");
    try {
        orv::com::ThrowIfFailed(status);
    } catch (const orv::com::ComError& error) {
        throw CliError(ExitStatus::ComponentFailure,
                       "cannot create " + name + ": " + ErrorText(error));
    }
}

orv::com::ComPtr<IClassFactory> ClassObjectOf(const char16_t* progId) {
    CLSID clsid{};
    HRESULT status = CLSIDFromProgID(progId, &clsid);
    orv::com::ComPtr<IClassFactory> factory;
    if (SUCCEEDED(status))
        status = CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                                  factory.put_void());
    RequireCreated(progId, status);
    return factory;
}

template <class I>
orv::com::ComPtr<I> InstanceOf(IClassFactory& factory, const char16_t* progId, REFIID iid) {
    orv::com::ComPtr<I> object;
    RequireCreated(progId, factory.CreateInstance(nullptr, iid, object.put_void()));
    return object;
}

template <class I> orv::com::ComPtr<I> CreateRegistered(const char16_t* progId, REFIID iid) {
    return InstanceOf<I>(*ClassObjectOf(progId), progId, iid);
}

} // namespace

Apartment::Apartment() {
    orv::com::ThrowIfFailed(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
}

Apartment::~Apartment() {
    CoUninitialize();
}

orv::com::ComPtr<_CAudioFormat> CreateAudioFormat() {
    return CreateRegistered<_CAudioFormat>(ProgID_CAudioFormat, IID__CAudioFormat);
}

orv::com::ComPtr<_CAudioFormat> AudioFormatMaker::Create() {
    if (!factory_)
        factory_ = ClassObjectOf(ProgID_CAudioFormat);
    return InstanceOf<_CAudioFormat>(*factory_, ProgID_CAudioFormat, IID__CAudioFormat);
}

orv::com::ComPtr<IAudioCodecComponent> CreateAudioCodec() {
    return CreateRegistered<IAudioCodecComponent>(ProgID_AudioCodecComponent,
                                                  IID_IAudioCodecComponent);
}

orv::com::ComPtr<IWmaProfileComponent> CreateWmaProfiles() {
    return CreateRegistered<IWmaProfileComponent>(ProgID_WmaProfileComponent,
                                                  IID_IWmaProfileComponent);
}

} // namespace orv::cli
