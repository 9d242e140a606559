// A _CAudioFormat of some other implementation whose Serialisation cannot be
// read: that read fails with the status given, and every other member is
// not implemented, so a Merge from it can use nothing else.
#pragma once

#include "orvane/orvane.h"
#include "orvcom/com_ptr.h"

namespace orv::testing {

com::ComPtr<_CAudioFormat> CreateUnreadableFormat(HRESULT failure);

} // namespace orv::testing
