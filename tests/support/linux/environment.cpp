#include "support/environment.h"

#include <cstdlib>

namespace orv::testing {

void SetEnvironment(const char* name, const char* value) {
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

} // namespace orv::testing
