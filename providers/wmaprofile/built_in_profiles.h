// The profiles that an instance offers until a profile file is loaded.
#pragma once

#include "wma_profile.h"

namespace orv::providers {

// Built once and shared; the order, and so every number, never changes.
std::shared_ptr<const WmaProfileSet> BuiltInProfiles();

} // namespace orv::providers
