// The whole object runtime as hosts see it: the system's declarations
// (ole2.h, oleauto.h, ocidl.h), reached through types.h, and the few
// mappings onto them.
#pragma once

#include "orvcom/runtime.h"
#include "orvcom/types.h"
#include "orvcom/variant.h"
