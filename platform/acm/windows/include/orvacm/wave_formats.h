// The wave format records are the system's (mmreg.h).
#pragma once

#include "orvcom/types.h"

#include <mmreg.h>
#include <mmsystem.h>
