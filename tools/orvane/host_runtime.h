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
