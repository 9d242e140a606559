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

template <class I> orv::com::ComPtr<I> CreateRegistered(const char16_t* progId, REFIID iid) {
    const std::string name = orv::com::Utf16ToUtf8(progId);
    CLSID clsid{};
    const HRESULT lookup = CLSIDFromProgID(progId, &clsid);
    orv::com::ComPtr<I> object;
    const HRESULT creation =
        SUCCEEDED(lookup)
            ? CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object.put_void())
            : lookup;
    if (creation == CO_E_CLASSSTRING || creation == REGDB_E_CLASSNOTREG)
        throw CliError(ExitStatus::ComponentFailure,
                       name + " is not registered; run `orvane register`");
    try {
        orv::com::ThrowIfFailed(creation);
    } catch (const orv::com::ComError& error) {
        throw CliError(ExitStatus::ComponentFailure,
                       "cannot create " + name + ": " + ErrorText(error));
    }
    return object;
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

orv::com::ComPtr<IAudioCodecComponent> CreateAudioCodec() {
    return CreateRegistered<IAudioCodecComponent>(ProgID_AudioCodecComponent,
                                                  IID_IAudioCodecComponent);
}

orv::com::ComPtr<IWmaProfileComponent> CreateWmaProfiles() {
    return CreateRegistered<IWmaProfileComponent>(ProgID_WmaProfileComponent,
                                                  IID_IWmaProfileComponent);
}

} // namespace orv::cli
