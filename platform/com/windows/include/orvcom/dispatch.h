// The system's declarations (ole2.h, oleauto.h, ocidl.h), reached through types.h.
#pragma once

#include "orvcom/types.h"
