#include "support/environment.h"

#include <cstdlib>

namespace orv::testing {

// The C runtime's copy is the one getenv reads; an empty value removes the
// variable there, so an empty one cannot be set on Windows.
void SetEnvironment(const char* name, const char* value) {
    _putenv_s(name, value ? value : "");
}

} // namespace orv::testing
