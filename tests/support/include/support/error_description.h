// What a failing call left in the thread's error information.
#pragma once

#include <string>

namespace orv::testing {

// The description as UTF-8, or "" when the failing call set none.
std::string LastErrorDescription();

} // namespace orv::testing
