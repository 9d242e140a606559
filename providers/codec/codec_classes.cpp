#include "outside/audio_codec_component.h"
#include "providers/provider_classes.h"

namespace orv::providers {

std::span<const ProviderClass> CodecClasses() {
    static const ProviderClass classes[] = {
        {&CLSID_AudioCodecComponent, ProgID_AudioCodecComponent, u"Audio file and codec component",
         &CreateAudioCodecComponent},
    };
    return classes;
}

} // namespace orv::providers
