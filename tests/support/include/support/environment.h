// Environment variables of the test process, on the system's own calls.
#pragma once

namespace orv::testing {

// Sets name to value, or removes it when value is null.
void SetEnvironment(const char* name, const char* value);

} // namespace orv::testing
