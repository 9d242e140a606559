// A fresh audio codec component for each test, and the error information a
// failing call left behind.
#pragma once

#include "orvcom/com_ptr.h"
#include "outside/audio_codec_component.h"

#include <string>

namespace orv::testing {

com::ComPtr<IAudioCodecComponent> NewAudioCodec();

// The description of the thread's error information as UTF-8, or "" when the
// failing call set none.
std::string LastErrorDescription();

} // namespace orv::testing
