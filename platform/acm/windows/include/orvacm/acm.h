// The Audio Compression Manager is the system's (msacm.h, msacm32.dll).
#pragma once

#include "orvacm/wave_formats.h"

#include <msacm.h>
