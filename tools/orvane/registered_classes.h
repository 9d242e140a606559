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

// New CAudioFormat objects for a run over many files: the class is looked up
// in the registry and asked for its class object at the first creation only,
// as a host that makes many objects of one class does. Fails as
// CreateAudioFormat does.
class AudioFormatMaker {
public:
    orv::com::ComPtr<_CAudioFormat> Create();

private:
    orv::com::ComPtr<IClassFactory> factory_;
};

} // namespace orv::cli
