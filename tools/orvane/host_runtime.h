// The platform runtime as any host uses it: the thread's apartment for the
// run, inside which every object is created and released, and objects
// created by ProgID, looked up in the platform's class registry.
#pragma once

#include "orvane/orvane.h"
#include "orvcom/com_ptr.h"

struct IAudioCodecComponent;
struct IWmaProfileComponent;

namespace orv::cli {

class Apartment {
public:
    Apartment();
    ~Apartment();
    Apartment(const Apartment&) = delete;
    Apartment& operator=(const Apartment&) = delete;
};

// Each throws CliError (ComponentFailure) with "<ProgID> is not registered;
// run `orvane register`" when the class is not in the registry.
orv::com::ComPtr<_CAudioFormat> CreateAudioFormat();
orv::com::ComPtr<IAudioCodecComponent> CreateAudioCodec();
orv::com::ComPtr<IWmaProfileComponent> CreateWmaProfiles();

} // namespace orv::cli
