// Objects created as any host creates them: the ProgID looked up in the
// platform's class registry, then an instance of that class.
#pragma once

#include "orvane/orvane.h"
#include "orvcom/com_ptr.h"

struct IAudioCodecComponent;
struct IWmaProfileComponent;

namespace orv::cli {

// Each throws CliError (ComponentFailure) with "<ProgID> is not registered;
// run `orvane register`" when the class is not in the registry.
orv::com::ComPtr<_CAudioFormat> CreateAudioFormat();
orv::com::ComPtr<IAudioCodecComponent> CreateAudioCodec();
orv::com::ComPtr<IWmaProfileComponent> CreateWmaProfiles();

} // namespace orv::cli
