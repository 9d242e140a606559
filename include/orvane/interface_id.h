// The identifier of _CAudioFormat for the platform's C++ helpers (ComPtr's
// query, ComObject's QueryInterface), for hosts and the component alike.
#pragma once

#include "orvane/orvane.h"
#include "orvcom/interface_id.h"

ORV_INTERFACE(_CAudioFormat, IDispatch, IID__CAudioFormat);
