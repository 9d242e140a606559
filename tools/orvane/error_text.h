// One line of text for a failure that a component reported.
#pragma once

#include "orvcom/com_error.h"

#include <string>

namespace orv::cli {

// The component's description and its status, for example
// "Overflow (0x800A0006)".
std::string ErrorText(const orv::com::ComError& error);

} // namespace orv::cli
