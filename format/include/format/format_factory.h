// Creates a new CAudioFormat with the defaults of a fresh object. The
// component supplies it, so that the format code never depends on the
// component's class.
#pragma once

#include "orvane/interface_id.h"
#include "orvcom/com_ptr.h"

namespace orv::format {
using FormatFactory = com::ComPtr<_CAudioFormat> (*)();
}
