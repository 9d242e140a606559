// A new WMA profile component pointed at a profile file and a profile, as the
// description, the byte rate and the derived values ask for one.
#pragma once

#include "orvcom/com_ptr.h"
#include "orvcom/outcome.h"
#include "outside/wma_profile_component.h"

#include <string>

namespace orv::format {

// Whether an empty path is handed to LoadProfileFile (the derived values) or
// stands for the built-in profiles without a call (description, byte rate).
enum class EmptyProfileFile { Loaded, Skipped };

// Throws when the component cannot be created; a failing call of the
// component passes on as it is.
com::Outcome<com::ComPtr<IWmaProfileComponent>>
SelectedProfile(LONG profile, const std::u16string& profileFile, EmptyProfileFile empty);

} // namespace orv::format
