// The creatable classes of the providers module, one creator per class.
#pragma once

#include "orvcom/class_factory.h"

namespace orv::providers {

[[nodiscard]] HRESULT CreateAudioCodecComponent(REFIID riid, void** ppv);
[[nodiscard]] HRESULT CreateWmaProfileComponent(REFIID riid, void** ppv);
[[nodiscard]] HRESULT CreateFileServices(REFIID riid, void** ppv);
[[nodiscard]] HRESULT CreateTextServices(REFIID riid, void** ppv);
[[nodiscard]] HRESULT CreateListControlServices(REFIID riid, void** ppv);

} // namespace orv::providers
