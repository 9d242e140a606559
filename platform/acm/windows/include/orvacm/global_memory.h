// The global memory functions are the system's (kernel32.dll).
#pragma once

#include "orvcom/types.h"
