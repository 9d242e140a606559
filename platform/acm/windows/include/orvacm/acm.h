// The Audio Compression Manager (msacm.h, msacm32.dll), the wave format
// records (mmreg.h) and the global memory functions (kernel32.dll) are the
// system's.
#pragma once

#include "orvcom/types.h"

#include <mmreg.h>
#include <mmsystem.h>
#include <msacm.h>
