// The whole object runtime as hosts see it.
#pragma once

#include "orvcom/bstr.h"
#include "orvcom/connection_points.h"
#include "orvcom/dispatch.h"
#include "orvcom/error_info.h"
#include "orvcom/runtime.h"
#include "orvcom/unknown.h"
#include "orvcom/variant.h"
