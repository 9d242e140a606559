// The creatable classes of the providers module, one creator per class.
#pragma once

#include "orvcom/class_factory.h"

#include <span>

namespace orv::providers {

[[nodiscard]] HRESULT CreateAudioCodecComponent(REFIID riid, void** ppv);
[[nodiscard]] HRESULT CreateWmaProfileComponent(REFIID riid, void** ppv);
[[nodiscard]] HRESULT CreateFileServices(REFIID riid, void** ppv);
[[nodiscard]] HRESULT CreateTextServices(REFIID riid, void** ppv);
[[nodiscard]] HRESULT CreateListControlServices(REFIID riid, void** ppv);

// A class that the module serves and registers.
struct ProviderClass {
    const CLSID* clsid;
    const char16_t* progId;
    const char16_t* description;
    com::InstanceCreator create;
};

// The classes of the parts built into this module: the codec component where
// its libraries are built for the target, none elsewhere.
std::span<const ProviderClass> CodecClasses();

} // namespace orv::providers
