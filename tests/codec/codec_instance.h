// A fresh audio codec component for each test, and the error information a
// failing call left behind.
#pragma once

#include "orvcom/com_ptr.h"
#include "outside/audio_codec_component.h"
#include "support/error_description.h"

#include <string>

namespace orv::testing {

com::ComPtr<IAudioCodecComponent> NewAudioCodec();

} // namespace orv::testing
