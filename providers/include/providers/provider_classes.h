// The creatable classes of the providers module, one creator per class.
#pragma once

#include "orvcom/types.h"

namespace orv::providers {

HRESULT CreateAudioCodecComponent(REFIID riid, void** ppv);
HRESULT CreateWmaProfileComponent(REFIID riid, void** ppv);
HRESULT CreateFileServices(REFIID riid, void** ppv);
HRESULT CreateTextServices(REFIID riid, void** ppv);
HRESULT CreateListControlServices(REFIID riid, void** ppv);

} // namespace orv::providers
