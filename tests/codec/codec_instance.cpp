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

} // namespace orv::testing
