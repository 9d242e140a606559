#include "codec_instance.h"

#include "orvcom/bstr_owner.h"
#include "orvcom/text.h"
#include "providers/provider_classes.h"

#include <stdexcept>

namespace orv::testing {

com::ComPtr<IAudioCodecComponent> NewAudioCodec() {
    com::ComPtr<IAudioCodecComponent> codec;
    if (FAILED(providers::CreateAudioCodecComponent(IID_IAudioCodecComponent, codec.put_void())) ||
        !codec)
        throw std::runtime_error("cannot create the audio codec component");
    return codec;
}

std::string LastErrorDescription() {
    com::ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) != S_OK || !info)
        return {};
    com::Bstr text;
    if (FAILED(info->GetDescription(text.put())))
        return {};
    return com::Utf16ToUtf8(text.view());
}

} // namespace orv::testing
